#pragma once

#include <QString>
#include <string_view>

// The program's names and texts are plain-ASCII string_views in constexpr tables; this is the
// one way they become QStrings.
inline QString latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
