// The sample installation: every file the client opens at start-up, made by
// the fixture writers.  Each Write* function adds one group of files.
#pragma once

#include <string>
#include <vector>

#include "support/datafiles/DataFiles.h"
#include "support/datafiles/SampleWorld.h"

namespace mkinstall {

// Where the files go; every write is checked and counted.
class Output {
public:
    explicit Output(std::string dir) : dir_(std::move(dir)) {}
    void bytes(const std::string& name, const tw::datafiles::Bytes& data);
    void text(const std::string& name, const std::string& data);
    void pair(const std::string& index, const std::string& data,
              const tw::datafiles::IndexedPair& pair);
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    int failures() const { return failures_; }
    long long total() const { return total_; }

private:
    std::string dir_;
    int failures_ = 0;
    long long total_ = 0;
};

// A picture of one colour inside a one-pixel edge of another.
tw::datafiles::Image Framed(int w, int h, M_WORD fill, M_WORD edge);

// The face of the sample's plain buttons: the front end's, the framed
// windows', the fighting style window's, the options window's small ones
// and the yes/no question's.
constexpr M_WORD kButtonFace = tw::datafiles::Rgb555(206, 184, 134);

// A title on the parchment in a thin frame (the journal's, the skills
// window's, the tip's and the notice's): the text centred in ink.
tw::datafiles::Image Heading(int w, int h, const std::string& text, M_WORD ink,
                             M_WORD edge = tw::datafiles::Rgb555(120, 90, 50));

// A button that says what it does, in its three faces (up, pressed and
// under the pointer), each added under its own id (0: none); the label's
// dots scale times larger.
struct ButtonIds {
    int up, pressed, hover;
};
void AddLabelledButton(tw::datafiles::IndexedPair& gumps, ButtonIds ids, int w, int h, M_WORD face,
                       const std::string& label, int scale = 1);
// A check box, empty or ticked, lit while the pointer is over it.
tw::datafiles::Image CheckBox(bool ticked, bool lit = false);
// A scroll bar's thumb: a raised knob with grip lines across.
tw::datafiles::Image Thumb(int w, int h);

// Configuration texts: "tw.cfg", "login.cfg", "version.dat" and the saved
// player lists.
void WriteSettings(Output& out);
using tw::datafiles::sample::SampleWorld;

// "art.mul" with the sample world's land and static art and the cursor
// shapes; the world's textures.
void WriteArt(Output& out, const SampleWorld& world);
// The graphic effects' art (arrival effects and a bolt) and their frame
// counts in the tile data.
void AddEffectArt(SampleWorld& world);
// "gumpart.mul": the window, button and frame pictures.
void WriteGumpArt(Output& out);
// The status gumps', target bars' and pointer arrow's pictures, over any
// plainer ones of those ids.
void AddStatusArt(tw::datafiles::IndexedPair& gumps);
// The options window's pictures: its frame, tabs, buttons, check boxes,
// slider, lists and fields.
void AddOptionsArt(tw::datafiles::IndexedPair& gumps);
// The pictures that carry their own words: the paperdoll's buttons, the
// fighting style window, the framed windows' buttons and the titles of
// the skills window and the journal.
void AddLabelledArt(tw::datafiles::IndexedPair& gumps);
// The front end's pictures that say what they are: the title, the button
// column of the front-end screens, the character selection's and the shard
// list's buttons, the arrows and the message boxes' and questions' buttons.
void AddFrontEndArt(tw::datafiles::IndexedPair& gumps);
// The smaller windows' pictures: the tip and the notice, the death menu's
// and the skill group editor's frame, buttons and field, the yes/no
// question.
void AddSmallWindowArt(tw::datafiles::IndexedPair& gumps);
// "credits.dat" and the picture the credits roll over.
void WriteCredits(Output& out, tw::datafiles::IndexedPair& gumps);
// "anim.mul": walking and standing figures; "animinfo.mul", "animdata.mul".
void WriteAnimations(Output& out, const SampleWorld& world);
// The sample world's map, statics, tile data and light maps, a multi, the
// regions, radar colours and the world map picture.
void WriteWorld(Output& out, const SampleWorld& world);
// Hues (the sample world's), palette, bitmap and Unicode fonts, the
// language files and key names.
void WriteTextAndColour(Output& out, const SampleWorld& world);
// The lines of the language section "options" that lays out the options
// window: every tab with settings of the client's option tables.
std::vector<std::u16string> SampleOptionsTexts();
// Sounds, skills, skill groups and "verdata.mul".
void WriteSoundsAndSkills(Output& out);

}  // namespace mkinstall
