#pragma once

// What the player sees, written out by hand from the game's rules: the 26
// card throws, the six die slots and the nine keys. The suites check the
// running windows against these copies and never against the program's own
// tables, so that a wrong entry there makes a test fail.

#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

struct ExpectedThrow {
    const char *button;  // the attack button over the card
    QRect geometry;      // in the attack area
    QList<int> dice;     // slots, in throw order
    const char *status;  // status text, byte for byte
    QStringList sounds;  // the variants in order; a chain: the waited-for sound, then the other
    bool chained;        // sounds[0] plays to its end before the dice vanish
    bool lastFaceAtOnce; // the last die's final face painted by the throw itself
};

// clang-format off
inline const QList<ExpectedThrow> ExpectedThrows = {
    // Monster cards
    {"ZombieThrow",         {8, 16, 91, 119},   {2, 3},             "Zombie Throw",          {"zombie1", "zombie2", "zombie3"},           false, true},
    {"ImpThrow",            {114, 16, 91, 119}, {1, 3},             "Imp Throw",             {"imp1", "imp2", "imp3", "imp4"},            false, false},
    {"SpiderThrow",         {219, 16, 91, 119}, {2, 5},             "Trite Throw",           {"spider"},                                  false, false},
    {"DemonThrow",          {328, 16, 88, 119}, {2, 3, 4},          "Pinky Demon Throw",     {"demon1", "demon2", "demon3"},              false, true},
    {"CubeThrow",           {8, 144, 91, 120},  {1, 3, 5},          "Mancubus Throw",        {"mancubus1", "mancubus2"},                  false, true},
    {"HellKnightThrow",     {114, 144, 90, 120},{2, 3, 4},          "Hellknight Throw",      {"hellknight1", "hellknight2"},              false, true},
    {"ArchVileThrow",       {219, 144, 91, 120},{1, 3, 5, 6},       "Arch Vile Throw",       {"archvile1", "archvile2", "archvile3"},     false, true},
    {"CyberdemonThrow",     {327, 144, 89, 120},{1, 2, 3, 4, 5, 6}, "Cyberdemon throw",      {"cyberdemon1", "cyberdemon2"},              false, true},
    {"ZombieCommandoThrow", {60, 274, 91, 120},  {2, 5, 6},         "Zombie Commando Throw", {"minigun"},                                 false, true},
    {"CherubThrow",         {166, 274, 91, 120}, {2, 5},            "Cherub Throw",          {"cherub"},                                  false, false},
    {"RevenantThrow",       {273, 274, 91, 120}, {1, 2, 5},         "Revenant throw",        {"revenant1", "revenant2", "revenant3"},     false, true},
    {"MaggotThrow",         {60, 405, 91, 120},  {2, 3},            "Maggot Throw",          {"maggot"},                                  false, true},
    {"CacodemonThrow",      {166, 405, 91, 120}, {2, 3, 5, 6},      "Cacodemon Throw",       {"spider", "imp4", "cacodemon"},             false, true},
    {"VagaryThrow",         {272, 405, 91, 120}, {1, 3, 5, 6},      "Vagary Throw",          {"vagary1", "vagary2"},                      false, true},
    // Weapon cards
    {"FistThrow",           {443, 8, 85, 161},   {2},               "Fist Throw",            {"punch"},                                   false, true},
    {"ChainGunThrow",       {544, 8, 85, 161},   {2},               "Chainsaw Throw",        {"saw"},                                     false, true},
    {"SoulCubeThrow",       {646, 8, 86, 161},   {2},               "Soul Cube Throw",       {"soulcube"},                                false, true},
    {"SentryBotThrow",      {750, 8, 86, 161},   {1, 3, 5},         "Sentry Bot Throw",      {"sentrybot"},                               false, false},
    {"PistolThrow",         {443, 186, 85, 161}, {1, 5},            "Pistol Throw",          {"pistol"},                                  false, false},
    {"ShotgunThrow",        {544, 186, 85, 161}, {2, 3},            "Shotgun Throw",         {"shotgun"},                                 false, false},
    {"MachineGunThrow",     {648, 186, 85, 161}, {1, 3, 5},         "Machine Gun Throw",     {"machinegun"},                              false, false},
    {"MiniGunThrow",        {750, 186, 85, 161}, {2, 5, 6},         "Minigun throw",         {"minigun"},                                 false, true},
    {"GrenadeThrow",        {443, 367, 85, 164}, {1, 3, 4},         "Grenade throw",         {"explosion"},                               false, true},
    {"RocketLauncherThrow", {544, 368, 85, 164}, {1, 3, 5, 6},      "Rocket Launcher Throw", {"rocketlauncher", "explosion"},             true,  true},
    {"PlasmaThrow",         {646, 368, 85, 164}, {1, 2, 3, 5},      "Plasma Gun throw",      {"plasmagun"},                               false, true},
    {"BFGThrow",            {750, 368, 82, 164}, {1, 2, 3, 4, 5, 6}, "BFG9000 throw",        {"bfg1", "bfg2"},                            true,  true},
};
// clang-format on

// The keys that throw each card, typed as letters: the first three letters of a
// name of one word, the first letter of each word of a longer name.
struct ExpectedCardKeys {
    const char *button;
    const char *attacker; // the name on the card
    const char *keys;     // the letters, in the order they are typed
};

// clang-format off
inline const QList<ExpectedCardKeys> ExpectedKeysOfCards = {
    {"ZombieThrow",         "Zombie",          "ZOM"},
    {"ImpThrow",            "Imp",             "IMP"},
    {"SpiderThrow",         "Trite",           "TRI"},
    {"DemonThrow",          "Pinky Demon",     "PD"},
    {"CubeThrow",           "Mancubus",        "MAN"},
    {"HellKnightThrow",     "Hellknight",      "HEL"},
    {"ArchVileThrow",       "Arch Vile",       "AV"},
    {"CyberdemonThrow",     "Cyberdemon",      "CYB"},
    {"ZombieCommandoThrow", "Zombie Commando", "ZC"},
    {"CherubThrow",         "Cherub",          "CHE"},
    {"RevenantThrow",       "Revenant",        "REV"},
    {"MaggotThrow",         "Maggot",          "MAG"},
    {"CacodemonThrow",      "Cacodemon",       "CAC"},
    {"VagaryThrow",         "Vagary",          "VAG"},
    {"FistThrow",           "Fist",            "FIS"},
    {"ChainGunThrow",       "Chainsaw",        "CHA"},
    {"SoulCubeThrow",       "Soul Cube",       "SC"},
    {"SentryBotThrow",      "Sentry Bot",      "SB"},
    {"PistolThrow",         "Pistol",          "PIS"},
    {"ShotgunThrow",        "Shotgun",         "SHO"},
    {"MachineGunThrow",     "Machine Gun",     "MG"},
    {"MiniGunThrow",        "Minigun",         "MIN"},
    {"GrenadeThrow",        "Grenade",         "GRE"},
    {"RocketLauncherThrow", "Rocket Launcher", "RL"},
    {"PlasmaThrow",         "Plasma Gun",      "PG"},
    {"BFGThrow",            "BFG9000",         "BFG"},
};
// clang-format on

struct ExpectedSlot {
    int slot;
    const char *image;       // the die's image control
    const char *colour;      // as in its face file names
    QRect geometry;          // in the dice row
    const char *colourLabel; // the label at its right, top 36
    const char *keyLabel;    // the label under it, top 48
    int labelLeft;           // of both labels
    Qt::Key key;
    const char *throwStatus; // after a click on the die
};

// clang-format off
inline const QList<ExpectedSlot> ExpectedSlots = {
    {1, "YellowDie", "yellow", {64, 16, 48, 48},  "Yellow", "(F1)", 120, Qt::Key_F1, "Single die throw (yellow)"},
    {2, "RedDie",    "red",    {192, 16, 48, 48}, "Red",    "(F2)", 248, Qt::Key_F2, "Single die throw (red)"},
    {3, "BlueDie1",  "blue",   {312, 16, 48, 48}, "Blue",   "(F3)", 368, Qt::Key_F3, "Single die throw (blue 1)"},
    {4, "BlueDie2",  "blue",   {440, 16, 48, 48}, "Blue",   "(F4)", 496, Qt::Key_F4, "Single die throw (blue 2)"},
    {5, "GreenDie1", "green",  {576, 16, 48, 48}, "Green",  "(F5)", 632, Qt::Key_F5, "Single die throw (green 1)"},
    {6, "GreenDie2", "green",  {712, 16, 48, 48}, "Green",  "(F6)", 768, Qt::Key_F6, "Single die throw (green 2)"},
};
// clang-format on

// What a key of the hidden menu does.
enum class KeyCommand { DieThrow, HideAll, ShowAll, Overview };

struct ExpectedKey {
    const char *item; // the menu item
    Qt::Key key;
    KeyCommand command;
    int slot; // for a die throw
};

// In menu order.
// clang-format off
inline const QList<ExpectedKey> ExpectedKeys = {
    {"N11",   Qt::Key_F1,  KeyCommand::DieThrow, 1},
    {"N21",   Qt::Key_F2,  KeyCommand::DieThrow, 2},
    {"N31",   Qt::Key_F3,  KeyCommand::DieThrow, 3},
    {"N41",   Qt::Key_F4,  KeyCommand::DieThrow, 4},
    {"N51",   Qt::Key_F5,  KeyCommand::DieThrow, 5},
    {"N61",   Qt::Key_F6,  KeyCommand::DieThrow, 6},
    {"hide1", Qt::Key_F12, KeyCommand::HideAll,  0},
    {"Show1", Qt::Key_F11, KeyCommand::ShowAll,  0},
    {"dice1", Qt::Key_F10, KeyCommand::Overview, 0},
};
// clang-format on

// The face file of a colour as the program names it, relative to the working folder.
inline QString expectedFace(const char *colour, int face) {
    return QStringLiteral("dice/%1_side_%2.jpg").arg(QLatin1String(colour)).arg(face);
}

// The sound file of a cue as the program names it.
inline QString expectedWav(const QString &sound) {
    return QStringLiteral("wav/%1.wav").arg(sound);
}

// The 42 sounds, each once: the cards' in the order of the attack area (a sound
// two cards share under the first card that plays it), then the About sound.
inline const QStringList ExpectedSoundNames{
    "zombie1",     "zombie2",        "zombie3",     "imp1",      "imp2",      "imp3",
    "imp4",        "spider",         "demon1",      "demon2",    "demon3",    "mancubus1",
    "mancubus2",   "hellknight1",    "hellknight2", "archvile1", "archvile2", "archvile3",
    "cyberdemon1", "cyberdemon2",    "minigun",     "cherub",    "revenant1", "revenant2",
    "revenant3",   "maggot",         "cacodemon",   "vagary1",   "vagary2",   "punch",
    "saw",         "soulcube",       "sentrybot",   "pistol",    "shotgun",   "machinegun",
    "explosion",   "rocketlauncher", "plasmagun",   "bfg1",      "bfg2",      "keen"};
