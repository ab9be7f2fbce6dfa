/*
 * Builds the fixture pictures and texts of a character-creation screen. It draws grey figure
 * pieces of one 64 by 170 size, each paired with a gump art id: two bodies, underwear, pants and
 * shirts, 19 hair styles and 7 beards. It also writes a sample profession file in Begin/End blocks
 * and the profession and city text lists. Every piece is a few grey rectangles drawn with
 * fillRect, so pieces drawn at one corner lie over the body. Each function builds its result
 * afresh and shares no state.
 */
#include "support/datafiles/CreationArt.h"

#include <utility>

namespace tw::datafiles {

namespace {

constexpr int kWidth = 64, kHeight = 170;

// A grey with equal red, green and blue. The levels used here run from 90 for beards to 230 for
// underwear.
M_WORD Grey(int level) {
    return Rgb555(level, level, level);
}

Image Piece() {
    return Image(kWidth, kHeight);
}

}  // namespace

std::vector<std::pair<int, Image>> CreationFigureArt() {
    std::vector<std::pair<int, Image>> art;
    // Two passes, male (female = 0) then female, each adding four pieces, so ids come in
    // male/female pairs such as 1889 and 1888 for the bodies.
    for (int female = 0; female < 2; ++female) {
        Image body = Piece();
        body.fillRect(24, 4, 16, 20, Grey(200));                               // head
        // The female torso is narrower, x 20 and width 24 against x 16 and width 32 for the male,
        // and both are centred on column 32 of the 64-wide picture.
        body.fillRect(female ? 20 : 16, 24, female ? 24 : 32, 66, Grey(180));  // torso
        body.fillRect(8, 28, 8, 50, Grey(170));                                // arms
        body.fillRect(48, 28, 8, 50, Grey(170));
        body.fillRect(20, 90, 10, 76, Grey(160));  // legs
        body.fillRect(34, 90, 10, 76, Grey(160));
        art.emplace_back(female ? 1888 : 1889, body);

        Image under = Piece();
        under.fillRect(20, 86, 24, 10, Grey(230));
        art.emplace_back(female ? 1891 : 1890, under);

        Image pants = Piece();
        // The female gets a wide short skirt, 32 by 50 from row 84. The male gets one block 26 by
        // 78 over both legs, which reaches row 161 while the legs end at row 165.
        if (female)
            pants.fillRect(16, 84, 32, 50, Grey(120));  // a skirt
        else
            pants.fillRect(19, 84, 26, 78, Grey(120));
        art.emplace_back(female ? 1892 : 1848, pants);

        Image shirt = Piece();
        // The shirt is one column wider on each side than the torso it covers: x 19 width 26 over
        // 20 width 24, or 15 width 34 over 16 width 32. Its sleeves at columns 7..16 and 47..56
        // cover the arms' top 24 rows.
        shirt.fillRect(female ? 19 : 15, 26, female ? 26 : 34, 60, Grey(140));
        shirt.fillRect(7, 28, 10, 24, Grey(140));
        shirt.fillRect(47, 28, 10, 24, Grey(140));
        art.emplace_back(female ? 1812 : 1849, shirt);
    }
    // Hair: a cap over the head whose inset, height and tail differ by
    // picture (k mod 2, 3 and 5 together tell the 19 pictures apart).
    int k = 0;
    for (int id : {1836, 1839, 1840, 1841, 1842, 1843, 1844, 1845, 1846, 1847, 1870, 1871, 1873,
                   1874, 1875, 1876, 1877, 1879, 1880}) {
        Image hair = Piece();
        // Worked case: k = 4 gives x 23, width 18, height 7 and no tail. k = 5 gives x 24, width
        // 16, height 3 and a tail 8 + 15 = 23 rows long from row 6.
        hair.fillRect(22 + k % 3, 1, 20 - 2 * (k % 3), 3 + k % 5, Grey(100));
        if (k % 2) hair.fillRect(38, 6, 4, 8 + 3 * k, Grey(100));  // a tail
        art.emplace_back(id, hair);
        ++k;
    }
    // Seven beards, style 0 at id 1881 up to style 6 at 1887.
    for (int id = 1881; id <= 1887; ++id) {
        Image beard = Piece();
        const int style = id - 1881;
        // Odd styles start one column further in and are two columns narrower. The height grows
        // one row per style, from 3 rows at 1881 to 9 at 1887.
        beard.fillRect(26 + style % 2, 18, 12 - 2 * (style % 2), 3 + style, Grey(90));
        // Styles 3 to 6 add a moustache in rows 15 and 16, one row above the beard's top at row
        // 18.
        if (style > 2) beard.fillRect(27, 15, 10, 2, Grey(90));  // a moustache
        art.emplace_back(id, beard);
    }
    return art;
}

// Four Begin/End blocks separated by blank lines. Fighter is a top-level category whose Children
// line names Knight and Archer, and Mage is top-level on its own. Each profession's three stats
// add up to 65 and its three skills to 100.
std::string SampleProfessionFile() {
    return "Begin\n"
           "Name Fighter\nTrueName \"Fighter\"\nDesc 1\nTopLevel true\nType Category\n"
           "Gump 5800\nChildren Knight, Archer\n"
           "End\n\n"
           "Begin\n"
           "Name Knight\nTrueName \"Knight\"\nDesc 2\nGump 5802\n"
           "Stat Str 35\nStat Dex 20\nStat Int 10\n"
           "Skill Swordsmanship 50\nSkill Parrying 30\nSkill Healing 20\n"
           "End\n\n"
           "Begin\n"
           "Name Archer\nTrueName \"Archer\"\nDesc 3\nGump 5804\n"
           "Stat Str 25\nStat Dex 30\nStat Int 10\n"
           "Skill Archery 50\nSkill Tactics 30\nSkill Bowcraft 20\n"
           "End\n\n"
           "Begin\n"
           "Name Mage\nTrueName \"Mage\"\nDesc 4\nTopLevel true\nGump 5806\n"
           "Stat Str 15\nStat Dex 15\nStat Int 35\n"
           "Skill Magery 50\nSkill Meditation 30\nSkill Inscription 20\n"
           "End\n";
}

// Fourteen strings: names at 0 and 2 to 5, texts at 7, 8 and 10 to 13, and "-" or an empty string
// at 1, 6 and 9.
std::vector<std::u16string> SampleProfessionTexts() {
    return {u"Your own way",
            u"-",
            u"Fighter",
            u"Knight",
            u"Archer",
            u"Mage",
            u"",
            u"Choose the life your character starts with.",
            u"Set your own stats and pick three skills.",
            u"-",
            u"Fighters live by the sword and the bow.",
            u"A knight in armour, strong and steady.",
            u"An archer, quick of eye and hand.",
            u"A mage, who reads and casts spells."};
}

// A title and ".END", then one group per town: its name, a line starting "You start here: " and
// another ".END". The list holds 2 + 9 × 3 = 29 strings.
std::vector<std::u16string> SampleCityTexts() {
    // Each town is a place of the sample world, where the sample shard puts
    // a character made there.
    std::vector<std::u16string> texts = {u"The starting cities", u".END"};
    const std::pair<const char16_t*, const char16_t*> towns[] = {
        {u"Ashby", u"The crossroads by the walled house."},
        {u"Duskfen", u"The campfire at the edge of the wood."},
        {u"Calder", u"Two chairs on the grass in the south."},
        {u"Westmarch", u"The road east of the crossroads."},
        {u"Stonereach", u"The foot of the falls below the rock."},
        {u"Pellham", u"The road south of the crossroads."},
        {u"Corriston", u"The southern field."},
        {u"Fenwick Isle", u"The east shore of the lake."},
        {u"Ambrose", u"The road north of the crossroads."}};
    for (const auto& [town, place] : towns) {
        texts.push_back(town);
        texts.push_back(std::u16string(u"You start here: ") + place);
        texts.push_back(u".END");
    }
    return texts;
}

}  // namespace tw::datafiles
