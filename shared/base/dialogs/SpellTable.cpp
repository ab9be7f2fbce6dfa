// The spell table, the circle and reagent names, and the spell last cast.
#include <cstddef>

#include "dialogs/SpellBook.h"

// Holds -1 until the first cast from an icon stores a table index here.
int LastSpellCast = -1;

// Rows run in spell-number order, eight per circle, matching GetSpellCircle. Each row holds the
// display name, a second text, and a string of reagent digits that GetReagentName reads one
// character at a time. For example, Heal's "346" reads as Garlic, Ginseng and Spiders' silk.
const SpellTableRow SpellTable[SPELL_TABLE_SIZE] = {
    {"Clumsy (Uus Jux)", "U J", "12"},
    {"Create Food (In Mani Ylem)", "I M Y", "345"},
    {"Feeblemind (Rel Wis)", "R W", "42"},
    {"Heal (In Mani)", "I M", "346"},
    {"Magic Arrow (In Por Ylem)", "I P Y", "82"},
    {"Night Sight (In Lor)", "I L", "67"},
    {"Reactive Armor (Sanct Flam)", "S F", "376"},
    {"Weaken (Des Mani)", "D M", "32"},
    {"Agility (Ex Uus)", "E U", "15"},
    {"Cunning (Uus Wis)", "U W", "52"},
    {"Cure (An Nox)", "A N", "34"},
    {"Harm (An Mani)", "A M", "26"},
    {"Magic Trap (In Jux)", "I J", "376"},
    {"Magic Untrap (An Jux)", "A J", "17"},
    {"Protection (Uus Sanct)", "U S", "347"},
    {"Strength (Uus Mani)", "U M", "52"},
    {"Bless (Rel Sanct)", "R S", "35"},
    {"Fireball (Vas Flam)", "V F", "87"},
    {"Magic Lock (An Por)", "A P", "713"},
    {"Poison (In Nox)", "I N", "2"},
    {"Telekinesis (Ort Por Ylem)", "O P Y", "15"},
    {"Teleport (Rel Por)", "R P", "15"},
    {"Unlock (Ex Por)", "E P", "17"},
    {"Wall of Stone (In Sanct Ylem)", "I S Y", "13"},
    {"Arch Cure (Vas An Nox)", "V A N", "345"},
    {"Arch Protection (Vas Uus Sanct)", "V U S", "3457"},
    {"Curse (Des Sanct)", "D S", "327"},
    {"Fire Field (In Flam Grav)", "I F G", "867"},
    {"Greater Heal (In Vas Mani)", "I V M", "3456"},
    {"Lightning (Por Ort Grav)", "P O G", "857"},
    {"Mana Drain (Ort Rel)", "O R", "856"},
    {"Recall (Kal Ort Por)", "K O P", "815"},
    {"Blade Spirits (In Jux Hur Ylem)", "I J H Y", "852"},
    {"Dispel Field (An Grav)", "A G", "3867"},
    {"Incognito (Kal In Ex)", "K I E", "132"},
    {"Magic Reflection (In Jux Sanct)", "I J S", "356"},
    {"Mind Blast (Por Corp Wis)", "P C W", "8527"},
    {"Paralyze (An Ex Por)", "A E P", "356"},
    {"Poison Field (In Nox Grav)", "I N G", "826"},
    {"Summ. Creature (Kal Xen)", "K X", "156"},
    {"Dispel (An Ort)", "A O", "357"},
    {"Energy Bolt (Corp Por)", "C P", "82"},
    {"Explosion (Vas Ort Flam)", "V O F", "857"},
    {"Invisibility (An Lor Xen)", "A L X", "12"},
    {"Mark (Kal Por Ylem)", "K P Y", "815"},
    {"Mass Curse (Vas Des Sanct)", "V D S", "3527"},
    {"Paralyze Field (In Ex Grav)", "I E G", "846"},
    {"Reveal (Wis Quas)", "W Q", "17"},
    {"Chain Lightning (Vas Ort Grav)", "V O G", "8517"},
    {"Energy Field (In Sanct Grav)", "I S G", "8567"},
    {"Flame Strike (Kal Vas Flam)", "K V F", "67"},
    {"Gate Travel (Vas Rel Por)", "V R P", "857"},
    {"Mana Vampire (Ort Sanct)", "O S", "8156"},
    {"Mass Dispel (Vas An Ort)", "V A O", "8357"},
    {"Meteor Swarm (Kal Des Flam Ylem)", "K D F Y", "1657"},
    {"Polymorph (Vas Ylem Rel)", "V Y R", "156"},
    {"Earthquake (In Vas Por)", "I V P", "1457"},
    {"Energy Vortex (Vas Corp Por)", "V C P", "8152"},
    {"Resurrection (An Corp)", "A C", "134"},
    {"Air Elemental (Kal Vas Xen Asta)", "K V X H", "156"},
    {"Summon Daemon (Kal Vas Xen Daem)", "K V X C", "1567"},
    {"Earth Elemental (Kal Vas Xen Tera)", "K V X Y", "156"},
    {"Fire Elemental (Kal Vas Xen Flam)", "K V X F", "1567"},
    {"Water Elemental (Kal Vas Xen Aqua)", "KVXAF", "156"},
};

const SpellTableRow* GetSpellRow(int spell) {
    // IsSpellNumber guards the index, so an out-of-table number yields null rather than reading
    // past the array.
    return IsSpellNumber(spell) ? &SpellTable[spell] : nullptr;
}

int GetSpellCircle(int spell) {
    // Integer division groups eight spells per circle. Spell 17 (Fireball) gives 17 / 8 + 1 = 3,
    // and spell 63 gives 8. A number outside the table gives 0, which GetCircleName turns into
    // "Bad Circle".
    return IsSpellNumber(spell) ? spell / 8 + 1 : 0;
}

const char* GetCircleName(int circle) {
    static const char* const names[] = {"First Circle",   "Second Circle", "Third Circle",
                                        "Fourth Circle",  "Fifth Circle",  "Sixth Circle",
                                        "Seventh Circle", "Eighth Circle"};
    // Circles are one-based, so circle 1 reads names[0]; 0, negatives and anything above 8 all
    // give "Bad Circle".
    return circle >= 1 && circle <= 8 ? names[circle - 1] : "Bad Circle";
}

const char* GetReagentName(char code) {
    // Reagent codes are the characters '1' to '8', not the numbers 1 to 8. Any other character, a
    // space included, gives "Bad reagent".
    switch (code) {
        case '1':
            return "Bloodmoss";
        case '2':
            return "Nightshade";
        case '3':
            return "Garlic";
        case '4':
            return "Ginseng";
        case '5':
            return "Mandrake root";
        case '6':
            return "Spiders' silk";
        case '7':
            return "Sulfurous ash";
        case '8':
            return "Black pearl";
        default:
            return "Bad reagent";
    }
}
