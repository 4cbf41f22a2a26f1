// The small pictures printed in the middle of the attacker cards.
#pragma once

#include <QRectF>

class QPainter;

namespace artgen {

// One picture for each row of the throw table (throws/ThrowTable.h), in its order: row i shows
// Art(i).
enum class Art {
    Zombie,
    Imp,
    Trite,
    PinkyDemon,
    Mancubus,
    Hellknight,
    ArchVile,
    Cyberdemon,
    ZombieCommando,
    Cherub,
    Revenant,
    Maggot,
    Cacodemon,
    Vagary,
    Fist,
    Chainsaw,
    SoulCube,
    SentryBot,
    Pistol,
    Shotgun,
    MachineGun,
    Minigun,
    Grenade,
    RocketLauncher,
    PlasmaGun,
    Bfg,
};
inline constexpr int ArtCount = int(Art::Bfg) + 1;

// Paints the picture centred in area, as large as fits while keeping it square.
void paintArt(QPainter &painter, Art art, const QRectF &area);

} // namespace artgen
