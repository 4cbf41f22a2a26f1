#pragma once

#include "SoundCue.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

// The 26 monster and weapon throws, one row each: the card's button (its click
// handler is the button's name and "Click"), the button's place in the attack
// area (left, top, width, height), the status text, the sound, whether the last
// die's final face is painted at once (false: by the message loop), what the
// card shows, then the dice by slot number in the order they are thrown.
//
// The table is a macro so that the windows can make a field and a click handler
// named after each button from it: adding a card is then this one row plus its
// art, with no list elsewhere to keep in step.
// clang-format off
#define KRAVIX_THROW_TABLE(X) \
    /* Monster cards */ \
    X(ZombieThrow,          8,  16, 91, 119, "Zombie Throw",          oneOf("zombie1", "zombie2", "zombie3"),                true,  "Zombie",          2, 3) \
    X(ImpThrow,           114,  16, 91, 119, "Imp Throw",             oneOf("imp1", "imp2", "imp3", "imp4"),                 false, "Imp",             1, 3) \
    X(SpiderThrow,        219,  16, 91, 119, "Trite Throw",           cue("spider"),                                         false, "Trite",           2, 5) \
    X(DemonThrow,         328,  16, 88, 119, "Pinky Demon Throw",     oneOf("demon1", "demon2", "demon3"),                   true,  "Pinky Demon",     2, 3, 4) \
    X(CubeThrow,            8, 144, 91, 120, "Mancubus Throw",        oneOf("mancubus1", "mancubus2"),                       true,  "Mancubus",        1, 3, 5) \
    X(HellKnightThrow,    114, 144, 90, 120, "Hellknight Throw",      oneOf("hellknight1", "hellknight2"),                   true,  "Hellknight",      2, 3, 4) \
    X(ArchVileThrow,      219, 144, 91, 120, "Arch Vile Throw",       oneOf("archvile1", "archvile2", "archvile3"),          true,  "Arch Vile",       1, 3, 5, 6) \
    X(CyberdemonThrow,    327, 144, 89, 120, "Cyberdemon throw",      oneOf("cyberdemon1", "cyberdemon2"),                   true,  "Cyberdemon",      1, 2, 3, 4, 5, 6) \
    X(ZombieCommandoThrow, 60, 274, 91, 120, "Zombie Commando Throw", cue("minigun"),                                        true,  "Zombie Commando", 2, 5, 6) \
    X(CherubThrow,        166, 274, 91, 120, "Cherub Throw",          cue("cherub"),                                         false, "Cherub",          2, 5) \
    X(RevenantThrow,      273, 274, 91, 120, "Revenant throw",        oneOf("revenant1", "revenant2", "revenant3"),          true,  "Revenant",        1, 2, 5) \
    X(MaggotThrow,         60, 405, 91, 120, "Maggot Throw",          cue("maggot"),                                         true,  "Maggot",          2, 3) \
    X(CacodemonThrow,     166, 405, 91, 120, "Cacodemon Throw",       oneOf("spider", "imp4", "cacodemon"),                  true,  "Cacodemon",       2, 3, 5, 6) \
    X(VagaryThrow,        272, 405, 91, 120, "Vagary Throw",          oneOf("vagary1", "vagary2"),                           true,  "Vagary",          1, 3, 5, 6) \
    /* Weapon cards */ \
    X(FistThrow,          443,   8, 85, 161, "Fist Throw",            cue("punch"),                                          true,  "Fist",            2) \
    X(ChainGunThrow,      544,   8, 85, 161, "Chainsaw Throw",        cue("saw"),                                            true,  "Chainsaw",        2) \
    X(SoulCubeThrow,      646,   8, 86, 161, "Soul Cube Throw",       cue("soulcube"),                                       true,  "Soul Cube",       2) \
    X(SentryBotThrow,     750,   8, 86, 161, "Sentry Bot Throw",      cue("sentrybot"),                                      false, "Sentry Bot",      1, 3, 5) \
    X(PistolThrow,        443, 186, 85, 161, "Pistol Throw",          cue("pistol"),                                         false, "Pistol",          1, 5) \
    X(ShotgunThrow,       544, 186, 85, 161, "Shotgun Throw",         cue("shotgun"),                                        false, "Shotgun",         2, 3) \
    X(MachineGunThrow,    648, 186, 85, 161, "Machine Gun Throw",     cue("machinegun"),                                     false, "Machine Gun",     1, 3, 5) \
    X(MiniGunThrow,       750, 186, 85, 161, "Minigun throw",         cue("minigun"),                                        true,  "Minigun",         2, 5, 6) \
    X(GrenadeThrow,       443, 367, 85, 164, "Grenade throw",         cue("explosion"),                                      true,  "Grenade",         1, 3, 4) \
    X(RocketLauncherThrow,544, 368, 85, 164, "Rocket Launcher Throw", chain("rocketlauncher", "explosion"),                  true,  "Rocket Launcher", 1, 3, 5, 6) \
    X(PlasmaThrow,        646, 368, 85, 164, "Plasma Gun throw",      cue("plasmagun"),                                      true,  "Plasma Gun",      1, 2, 3, 5) \
    X(BFGThrow,           750, 368, 82, 164, "BFG9000 throw",         chain("bfg1", "bfg2"),                                 true,  "BFG9000",         1, 2, 3, 4, 5, 6)
// clang-format on

// One monster or weapon throw.
struct ThrowRow {
    std::string_view button;      // the attack button over the card
    int left, top, width, height; // the button in the attack area
    std::string_view status;
    SoundCue sound;
    bool repaintLastFace;      // false: the last final face is painted by the message loop
    std::string_view attacker; // what the card shows
    std::array<int, 6> dice;   // slots, then zeros
    int diceCount = 6 - int(std::ranges::count(dice, 0));

    // The dice in the order they are thrown.
    constexpr std::span<const int> thrown() const { return {dice.data(), std::size_t(diceCount)}; }
};

// The throws by button name, in table order.
enum class ThrowId {
#define KRAVIX_THROW_ID(button, ...) button,
    KRAVIX_THROW_TABLE(KRAVIX_THROW_ID)
#undef KRAVIX_THROW_ID
};

inline constexpr std::array Throws{
#define KRAVIX_THROW_ROW(button, left, top, width, height, status, sound, repaint, attacker, ...)  \
    ThrowRow{#button, left, top, width, height, status, sound, repaint, attacker, {__VA_ARGS__}},
    KRAVIX_THROW_TABLE(KRAVIX_THROW_ROW)
#undef KRAVIX_THROW_ROW
};

inline constexpr int ThrowCount = int(Throws.size());
inline constexpr int MonsterThrowCount = 14; // the monster card picture's cards come first

constexpr const ThrowRow &throwRow(ThrowId id) {
    return Throws[std::size_t(id)];
}
