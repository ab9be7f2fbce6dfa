// Places by the world's seams: the server's places taken to the player's
// side, and the client's places taken back to the world's.
#include "world/SeamPlaces.h"

#include "world/Directions.h"
#include "world/ObjectManager.h"
#include "world/Player.h"
#include "world/ViewMap.h"

namespace {

// A place within 17 cells beyond a seam, with the walker within 17 (18) of
// its edge, on the walker's side of it.
int SeamCoordinate(int value, int walker, int size) {
    if (walker <= 17 && value >= size - 17) return value - size;
    if (walker >= size - 18 && value <= 18) return value + size;
    return value;
}

int WrapInto(int value, int size) {
    value %= size;
    return value < 0 ? value + size : value;
}

}  // namespace

SeamPlace ViewPlaceOf(int x, int y, int playerX, int playerY) {
    if (playerX >= WRAP_X) return {x, y};
    return {SeamCoordinate(x, playerX, WRAP_X), SeamCoordinate(y, playerY, WRAP_Y)};
}

SeamPlace ViewPlaceOf(int x, int y) {
    const CPlayer* player = pPlayerObject;
    if (!player) return {x, y};
    return ViewPlaceOf(x, y, player->locX, player->locY);
}

SeamPlace WorldPlaceOf(int x, int y, int centreX) {
    if (centreX >= WRAP_X) return {x, y};
    return {WrapInto(x, WRAP_X), WrapInto(y, WRAP_Y)};
}

SeamPlace WorldPlaceOf(int x, int y) {
    return WorldPlaceOf(x, y, ViewMap::Get().GetCenterX());
}
