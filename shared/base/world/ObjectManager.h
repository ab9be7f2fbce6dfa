// The world model.
//
// This folder owns every object round the player: the class tree (Obj.h,
// Terrain.h, Mobile.h) and CObjectManager, the single static owner of the
// shared state: the item and terrain tile tables of "tiledata.mul", the
// player object, the master lists of dynamic objects and mobiles, the world
// list of placed objects with the light-source, roof, animated-item and
// multi-component lists derived from it, the held-item record and the linked
// pairs of dying mobiles and their corpses.
//
// Neighbours: server-message handlers call the lookups and the placing
// operations here; objects file themselves into the world view's draw lists
// (view/) and tell open gumps (gumps/, dialogs/, comm/) about changes; the
// walk queue, path finding and multis (MoveManager, PathManager,
// MultiManager) are called where the placing and the per-frame movement need
// them.
//
// Lifetimes: the tile tables and the player object live from startup to
// shutdown; every other object and list, and the held-item record, live for
// the world and are released when the world ends (ReleaseAllObjects,
// registered with tw::OnLifetimeEnd, Lifetime.h, to run before every other
// reset).  Main thread only.
//
// Releasing an object closes the windows that show it (its container's
// window, its paperdoll and status bars, its trade).  Such a release never
// reaches an object other than those the released one holds: a releasing
// object first drops the links that lead back to it (its serial no longer
// finds it, its trade window's link is cleared), and while it is released
// the windows it closes release nothing (IsReleasing).  A handler that
// releases one object and then uses another looks that one up again.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "TWTypes.h"
#include "world/Coords.h"

class CObj;
class CDynamicObj;
class CContainerObj;
class CMobile;
class CPlayer;
class CMultiTargetObj;
class CGump;

constexpr int TILE_COUNT = 16384;
constexpr int TILE_GROUPS = 512;
constexpr int TILES_PER_GROUP = 32;

// Item tile flags read by the world model.
constexpr M_DWORD TILE_STACKABLE = 0x800;
constexpr M_DWORD TILE_ARTICLE_MASK = 0xC000;
constexpr M_DWORD TILE_ROOF = 0x20000;
constexpr M_DWORD TILE_ITEM_OBJ = 0x100000;
constexpr M_DWORD TILE_CONTAINER = 0x200000;
constexpr M_DWORD TILE_LIGHT = 0x800000;
constexpr M_DWORD TILE_ANIMATED = 0x01000000;

// One item tile of "tiledata.mul".
struct ItemTileData {
    M_DWORD flags;
    M_BYTE fieldA;  // below 91: movable
    M_BYTE fieldB;
    M_DWORD field32;  // low half: the amount of a map static
    M_WORD fieldC;
    M_WORD fieldD;  // the hue of a map static
    M_WORD light;
    M_BYTE height;
    char name[21];  // 20 on file, always terminated here
};

// One land tile of "tiledata.mul".
struct TerrainTileData {
    M_DWORD flags;
    M_WORD texture;
    char name[21];
};

// A mobile that dies and the corpse it is linked to.  The pair keeps the
// mobile itself: the serial it marked is no name for it, since a server may
// give that serial (marked or not) to another mobile while this one falls.
// A pair lives no longer than its mobile (~CMobile takes its pairs out).
struct LinkedPair {
    M_DWORD first;   // the corpse's serial
    M_DWORD second;  // the mobile's serial with bit 31 set
    int direction;   // the mobile's direction when the pair was made
    int flag;
    const CMobile* mobile;  // the mobile the pair marked
};

// The linked pairs, found by corpse and by mobile in one step each: every
// mobile drawn asks for its corpse on each layer it has not got, every
// corpse drawn whether its mobile still falls, and every mobile released
// for its pairs; a server may link as many mobiles as it names (a fall
// that finds the animation table full never ends), and a list walked for
// each of those grew with its square.  Main thread only.
class LinkedPairs {
public:
    size_t size() const { return byCorpse_.size(); }
    bool empty() const { return byCorpse_.empty(); }
    void clear();
    // Links the pair unless its corpse is linked already.
    bool Add(const LinkedPair& pair);
    // The pair of that corpse, or null.
    const LinkedPair* OfCorpse(M_DWORD corpse) const;
    bool HasMobile(const CMobile* mobile) const { return byMobile_.count(mobile) != 0; }
    // The corpse of the mobile's oldest pair, or 0 (a corpse of serial 0
    // is never linked).
    M_DWORD FirstCorpseOf(const CMobile* mobile) const;
    // Takes out every pair of the mobile and returns them, oldest first.
    std::vector<LinkedPair> Remove(const CMobile* mobile);
    // Test support: the pairs looked at so far, one for each; a lookup by
    // corpse or by mobile looks at the pairs it finds, none other.
    static inline long visited = 0;

private:
    std::unordered_map<M_DWORD, LinkedPair> byCorpse_;
    // Each mobile's corpses, oldest first.
    std::unordered_map<const CMobile*, std::vector<M_DWORD>> byMobile_;
};

// The object the user holds.  Holders are kept by serial: the server may
// delete them while the item is in the hand.
struct HeldObject {
    short x = 0;
    short y = 0;
    short z = 0;
    M_WORD graphic = 0;
    M_BYTE increment = 0;
    M_DWORD serial = 0;
    M_WORD hue = 0;
    M_WORD amount = 0;
    M_BYTE flags = 0;
    M_DWORD tileFlags = 0;
    M_DWORD containerSerial = 0;  // 0: not from a container
    M_DWORD mobileSerial = 0;     // 0: not worn
    int layer = 0;
};

// An overhead text kept while its object is deleted and sent again.
// Test support: counts the records assigned over others, as a list's erase
// moves them down; aging the kept texts is one pass however many go.
struct RecordMoves {
    RecordMoves() = default;
    RecordMoves(const RecordMoves&) = default;
    RecordMoves& operator=(const RecordMoves&) {
        ++count;
        return *this;
    }
    static inline long count = 0;
};

struct SavedOverheadText {
    M_DWORD serial;
    int age;
    std::string text;
    M_WORD hue;
    M_WORD font;
    int value1;
    int value2;
    RecordMoves moves{};
};

// The player's character, null outside the game.
extern CPlayer* pPlayerObject;

class CObjectManager {
public:
    static void startup();
    static void shutdown();
    // Reads "tiledata.mul" into the tables; a missing file leaves them zero.
    static void LoadTileData();

    // The tile records; an index outside the tables reads an all-zero record.
    static const ItemTileData& ItemTile(int tile);
    static const TerrainTileData& TerrainTile(int tile);
    // Replace one group of 32 records in memory and in "tiledata.mul" (the
    // bytes are the group as stored in the file: a 4-byte header, then the
    // records).  Item groups are 512..1023, terrain groups 0..511; any other
    // group, or too few bytes, is refused.
    static void SetItemTileData(int group, const M_BYTE* data, int length);
    static void SetTerrTileData(int group, const M_BYTE* data, int length);
    // A version patch of 32 records (no header) in memory only: groups
    // 0..511 land, 512..1023 items.
    static void PatchTileDataGroup(int group, const M_BYTE* records, int length);

    // The item tile's name with its article, or its plural; the text lives
    // in a static buffer until the next call.
    static const char* GetTileName(int tile, BOOL plural);
    // The article and name of the land tile at a map cell.
    static const char* GetTerrainName(int x, int y);
    // Shows the name of a map static over it (a single click).
    static void ShowName(CObj* object);

    static BOOL IsItemObjTile(int tile);
    static BOOL IsContainerTile(int tile);

    // Look-ups.  FindObject asks the player first, then the master list.
    static CDynamicObj* FindObject(M_DWORD serial);
    // The first placed object on the cell whose height range holds z.
    static CObj* FindObjectAt(Coords cell, int z);
    // Mode 0: the first placed object on the cell; otherwise the last
    // movable dynamic object on it.
    static CObj* GetObjectAtCell(int x, int y, int mode);
    static CObj* GetObjAtScreenLoc(int x, int y);

    // Server messages that place objects (Placement.cpp, Links.cpp).
    static void HandleMove(M_DWORD serial, int graphic, int increment, int amount, int x, int y,
                           int z, int direction, int hue, int statusFlags);
    static void HandleAddToContainer(M_DWORD serial, int graphic, int increment, int amount, int x,
                                     int y, M_DWORD containerSerial, int hue);
    // The corpse links of dying mobiles hold each mobile itself, never its
    // serial (LinkedPair).  AddLink marks the mobile dying (and its serial,
    // unless it is the player's) and starts its death fall.  RemoveLink
    // takes out the mobile's pairs, each corpse facing as the mobile did;
    // unless keep, the fall is over: the player stays, with its serial, and
    // any other mobile is released.  IsLinked: the corpse serial (when not
    // 0) or the mobile has a pair.  GetLinkedObject: the object of the
    // mobile's oldest corpse serial, or null.
    static void AddLink(CMobile* mobile, M_DWORD corpseSerial, int flag);
    static void RemoveLink(CMobile* mobile, BOOL keep);
    static BOOL IsLinked(M_DWORD first, const CMobile* mobile);
    static CDynamicObj* GetLinkedObject(const CMobile* mobile);

    // The player's range and reach.
    static BOOL IsInRange(CObj* object, int range);
    static BOOL CanReachObject(CDynamicObj* object);
    // Picks an object up, uses it, sets the player's personal light.
    static void GetObject(CDynamicObj* object, int amount);
    // The held-item record of an object about to be picked up (amount 0:
    // all of it): its look and where it is taken from (the world, a
    // container, or a wearer's layer), which a refused pick-up puts it
    // back to.
    static HeldObject DescribeHeld(CDynamicObj* object, int amount);
    static void UseObject(CDynamicObj* object);
    static void SetPlayerLight(CDynamicObj* object, int level);

    // Overhead texts that survive their object's re-creation.
    static void RestoreOverheadText(CDynamicObj* object);
    static void AgeRecentList();

    // Once per frame: moves the mobiles, places and removes multi parts, and
    // releases what left the player's surroundings.
    static void UpdateMovement();
    // Releases every object when the game is left.
    static void ReleaseAllObjects();
    // Links a static part of a multi into the multi-component list.
    static void AddMultiComp(CObj* object);
    // The multi parts are weighed by range (put in the world near the
    // player, taken to the void away from it) only when what decides it has
    // changed since they were last: the player or its cell, or a part made
    // or placed anew, which MultiPartsMoved tells.  A server may stand
    // 131,072 parts in the world, and a frame weighing each cost more than
    // the rest of it.
    static void MultiPartsMoved() { multiPartsMoved = TRUE; }
    static BOOL multiPartsMoved;
    // Test support: the parts weighed so far.
    static long multiPartsWeighed;

    // TRUE while a dynamic object is being released: from its Release (or
    // destructor) to the end of its clean-up.  The windows it closes
    // meanwhile let go of no other object (CContainerObj::ForgetContents,
    // CDynamicObj::ReleaseFromWindow): whoever started the release may
    // still hold the objects those windows show.
    static BOOL IsReleasing() { return releaseDepth > 0; }
    static int releaseDepth;

    // Lists.  Heads (and tails) of the object lists; the links live in the
    // objects.
    static CDynamicObj* masterDynamicObjectList;
    static CDynamicObj* masterDynamicObjectTail;
    static CMobile* masterMobileList;
    static CObj* worldList;
    static CObj* worldTail;
    static CObj* lightList;
    static CObj* lightTail;
    static CObj* roofList;
    static CObj* roofTail;
    static CObj* animatedItemList;
    static CObj* multiCompList;
    static CObj* multiCompTail;
    static CMultiTargetObj* multiPreviewList;

    static ItemTileData* itemTiles;
    static TerrainTileData* terrainTiles;
    static int itemTileCount;
    static int terrainTileCount;
    static int mobileCount;
    // The dynamic objects on the master list.  A server may name any number
    // of serials, and objects in containers are never dropped for range: a
    // new object waits until fewer than MAX_OBJECTS are known (a bank, a
    // crowd and a house in view are a few thousand; 65536 are some 40 MB).
    static constexpr int MAX_OBJECTS = 65536;
    static int objectCount;
    // MAX_OBJECTS; tests lower it.
    static int objectLimit;
    // TRUE while another object may be made; FALSE with a log line when the
    // world holds objectLimit.
    static BOOL RoomForObject();

    // How deep objects nest: an object lies at most MAX_NESTING holders
    // deep (the player's backpack lies one deep, what it holds two).  A
    // player's tree runs a backpack, a bag, a box, a pouch: a handful of
    // levels.  A hundred is far above any real tree and keeps every walk up
    // an object's holders (refusing a cycle at each add, finding the
    // top-level holder for range and reach) to a hundred steps; without a
    // bound, a server that nests 65,000 bags makes each add walk all of
    // them.  A move that would put an object, or anything it holds, deeper
    // is refused with a log line (CheckNesting).
    static constexpr int MAX_NESTING = 100;
    // MAX_NESTING; tests raise it.
    static int nestingLimit;

    // How many objects one container holds: a bank box holds some 125, a
    // vendor's stock a few hundred, and one contents message (0x3C) carries
    // at most 3,448.  Whatever walks a container's contents walks at most
    // this many: a sorted container placing an object, its window
    // repainting or finding the object under the pointer, a shop finding
    // its top row.  Without a bound, 65,536 objects streamed into one
    // vendor's stock held the stream for ten seconds.  A move into a
    // container that holds contentsLimit objects is refused with a log
    // line.
    static constexpr int MAX_CONTENTS = 4096;
    // MAX_CONTENTS; tests lower it.
    static int contentsLimit;

    // How many animated items step each frame, from the head of their list
    // (the newest placed first): each step files the item again and marks
    // its place dirty.  The fires, water and fountains within the player's
    // range are a few hundred at most; a server may place tens of
    // thousands, and those past this many keep the frame they show.
    static constexpr int MAX_ANIMATED = 1024;

    static HeldObject held;
    static BOOL holdingItem;
    static CGump* dragGump;
    static LinkedPairs linkedPairs;
    // The overhead texts of deleted objects, kept a few seconds for their
    // objects' return, oldest first.  At most MAX_SAVED_TEXTS: an object
    // keeps two ordinary lines and at most a hundred are shown at once, but
    // a server that names, speaks over and deletes objects in a stream
    // would keep every line; the oldest goes first.
    static constexpr int MAX_SAVED_TEXTS = 1024;
    static std::vector<SavedOverheadText> recentTexts;
    // The last object used (read by the macros); NO_LAST_USED before any
    // use of the world.
    static constexpr M_DWORD NO_LAST_USED = 0xFFFFFFFF;
    static M_DWORD lastUsedSerial;
    static int lastUsedType;

    // Test support: every object released, the lists and tables emptied,
    // the pools returned.
    static void reset();
};

// The ground height of a cell.
int GetGroundZ(int x, int y);

// The hue word as it is stored in an object.
M_WORD NormalizeHue(M_WORD hue);

// Graphic sets of the world view and the drag code.
BOOL IsAmountArtGraphic(int graphic);
BOOL IsGraphicInSetB(int graphic);
BOOL IsGraphicInSetC(int graphic);
BOOL IsGraphicInSetD(int graphic);
BOOL IsObjectInSetC(CObj* object);
BOOL IsObjectInSetD(CObj* object);
BOOL IsBody80Or81(int body);
// Graphics that give light whatever their tile flags.
BOOL IsLightGraphic(int graphic);

// TRUE when the object is the container or lies in its contents at any
// depth (in contents all the way, not worn on the way).
BOOL IsContainedIn(CObj* container, CObj* object);
// TRUE when the holder is somewhere in the object's chain of holders.
BOOL IsHeldBy(CObj* object, CObj* holder);
// What a move of the object into the holder's contents or onto the holder
// would make: a cycle (the holder is the object or lies in it), an object,
// or something it holds, deeper than CObjectManager::nestingLimit holders,
// or a place that fits.  A null object stands for a new one, which holds
// nothing.  It walks up from the holder, never past the limit, and never
// down what the object holds (CContainerObj::HeldLevels keeps that).
enum class NestCheck { Fits, Cycle, TooDeep };
NestCheck CheckNesting(CObj* object, CContainerObj* holder);
// Test support: the objects looked at so far by the nesting checks and by
// the holders' updates of the levels they keep, one for each.  A bound
// that holds counts the same for a bag of a thousand bags as for one.
extern long g_nestingVisits;

// The world model's part of the drawing state and of the animation data
// (resources/GraphicManager.h, resources/AnimData.h): walks that only the
// world model can do, declared here beside their bodies.
namespace GraphicManager {
// The open gump that shows where the object is held: the container gump of
// its container, the paperdoll of the mobile that wears it; null when none.
CGump* FindOwnerGump(CObj* object);
}  // namespace GraphicManager

namespace animCrap {
// The per-frame step over the object manager's animated items.
void Update();
}  // namespace animCrap
