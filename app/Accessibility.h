#pragma once

class QStatusBar;

// Exposes the status text as the status bar's accessible value, and tells
// assistive tools when it changes.
void installStatusBarAccessibility();
void announceStatus(QStatusBar *statusBar);
