#pragma once

#include "SoundCue.h"

#include <array>
#include <string_view>

// One monster or weapon throw: the card's button, the dice it throws (slot
// numbers, ascending), its status text and its sound.
struct ThrowRow {
    std::string_view button;      // the attack button over the card
    int left, top, width, height; // the button in the attack area
    std::array<int, 6> dice;      // slots, the first diceCount used
    int diceCount;
    std::string_view status;
    SoundCue sound;
    bool repaintLastFace;      // false: the last final face is painted by the message loop
    std::string_view attacker; // what the card shows
};

inline constexpr int MonsterThrowCount = 14;
inline constexpr int ThrowCount = 26;

// One row a line, so that the table reads as a table.
// clang-format off
inline constexpr std::array<ThrowRow, ThrowCount> Throws{{
    // Monster cards
    {"ZombieThrow", 8, 16, 91, 119, {2, 3}, 2, "Zombie Throw", oneOf("zombie1", "zombie2", "zombie3"), true, "Zombie"},
    {"ImpThrow", 114, 16, 91, 119, {1, 3}, 2, "Imp Throw", oneOf("imp1", "imp2", "imp3", "imp4"), false, "Imp"},
    {"SpiderThrow", 219, 16, 91, 119, {2, 5}, 2, "Trite Throw", cue("spider"), false, "Trite"},
    {"DemonThrow", 328, 16, 88, 119, {2, 3, 4}, 3, "Pinky Demon Throw", oneOf("demon1", "demon2", "demon3"), true, "Pinky Demon"},
    {"CubeThrow", 8, 144, 91, 120, {1, 3, 5}, 3, "Mancubus Throw", oneOf("mancubus1", "mancubus2"), true, "Mancubus"},
    {"HellKnightThrow", 114, 144, 90, 120, {2, 3, 4}, 3, "Hellknight Throw", oneOf("hellknight1", "hellknight2"), true, "Hellknight"},
    {"ArchVileThrow", 219, 144, 91, 120, {1, 3, 5, 6}, 4, "Arch Vile Throw", oneOf("archvile1", "archvile2", "archvile3"), true, "Arch Vile"},
    {"CyberdemonThrow", 327, 144, 89, 120, {1, 2, 3, 4, 5, 6}, 6, "Cyberdemon throw", oneOf("cyberdemon1", "cyberdemon2"), true, "Cyberdemon"},
    {"ZombieCommandoThrow", 60, 274, 91, 120, {2, 5, 6}, 3, "Zombie Commando Throw", cue("minigun"), true, "Zombie Commando"},
    {"CherubThrow", 166, 274, 91, 120, {2, 5}, 2, "Cherub Throw", cue("cherub"), false, "Cherub"},
    {"RevenantThrow", 273, 274, 91, 120, {1, 2, 5}, 3, "Revenant throw", oneOf("revenant1", "revenant2", "revenant3"), true, "Revenant"},
    {"MaggotThrow", 60, 405, 91, 120, {2, 3}, 2, "Maggot Throw", cue("maggot"), true, "Maggot"},
    {"CacodemonThrow", 166, 405, 91, 120, {2, 3, 5, 6}, 4, "Cacodemon Throw", oneOf("spider", "imp4", "cacodemon"), true, "Cacodemon"},
    {"VagaryThrow", 272, 405, 91, 120, {1, 3, 5, 6}, 4, "Vagary Throw", oneOf("vagary1", "vagary2"), true, "Vagary"},
    // Weapon cards
    {"FistThrow", 443, 8, 85, 161, {2}, 1, "Fist Throw", cue("punch"), true, "Fist"},
    {"ChainGunThrow", 544, 8, 85, 161, {2}, 1, "Chainsaw Throw", cue("saw"), true, "Chainsaw"},
    {"SoulCubeThrow", 646, 8, 86, 161, {2}, 1, "Soul Cube Throw", cue("soulcube"), true, "Soul Cube"},
    {"SentryBotThrow", 750, 8, 86, 161, {1, 3, 5}, 3, "Sentry Bot Throw", cue("sentrybot"), false, "Sentry Bot"},
    {"PistolThrow", 443, 186, 85, 161, {1, 5}, 2, "Pistol Throw", cue("pistol"), false, "Pistol"},
    {"ShotgunThrow", 544, 186, 85, 161, {2, 3}, 2, "Shotgun Throw", cue("shotgun"), false, "Shotgun"},
    {"MachineGunThrow", 648, 186, 85, 161, {1, 3, 5}, 3, "Machine Gun Throw", cue("machinegun"), false, "Machine Gun"},
    {"MiniGunThrow", 750, 186, 85, 161, {2, 5, 6}, 3, "Minigun throw", cue("minigun"), true, "Minigun"},
    {"GrenadeThrow", 443, 367, 85, 164, {1, 3, 4}, 3, "Grenade throw", cue("explosion"), true, "Grenade"},
    {"RocketLauncherThrow", 544, 368, 85, 164, {1, 3, 5, 6}, 4, "Rocket Launcher Throw", chain("rocketlauncher", "explosion"), true, "Rocket Launcher"},
    {"PlasmaThrow", 646, 368, 85, 164, {1, 2, 3, 5}, 4, "Plasma Gun throw", cue("plasmagun"), true, "Plasma Gun"},
    {"BFGThrow", 750, 368, 82, 164, {1, 2, 3, 4, 5, 6}, 6, "BFG9000 throw", chain("bfg1", "bfg2"), true, "BFG9000"},
}};
// clang-format on
