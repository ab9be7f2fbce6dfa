// The steps between the creation gumps (CreationFlow.h), the starting-city
// map, the tutorial, and the opening and closing of creation as the
// selection and the login road ask for them.
#include "login/CreationFlow.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "FileManager.h"
#include "TWReport.h"
#include "config/Config.h"
#include "gumps/ButtonGump.h"
#include "gumps/GumpManager.h"
#include "gumps/MouseManager.h"
#include "gumps/TgaPicture.h"
#include "gumps/TiledDraw.h"
#include "gumps/WaitingGump.h"
#include "login/CharCreation.h"
#include "login/CharCreationGump.h"
#include "login/CreationGumps.h"
#include "login/DescriptionBox.h"
#include "login/FrontEnd.h"
#include "login/LoginRoad.h"
#include "login/LoginScreens.h"
#include "login/LoginToApp.h"
#include "login/ProfessionGump.h"
#include "resources/FontManager.h"
#include "resources/GumpArt.h"
#include "resources/SpanHandlers.h"
#include "resources/UnicodeFont.h"
#include "strings/LanguageManager.h"

// Runs character creation from the skill choice to the server. The profession gump's accept opens
// the appearance gump, CheckCharName opens the city map, and choosing a city fills CharCreateInfo
// and then either opens the tutorial or sends the record. CharCreateInfo is the one record every
// step writes into, and each of the four gump pointers below holds the single live instance of its
// gump, reused or created on demand. The map and tutorial destructors clear their pointer while it
// still points at them. The tutorial sends the record once when it ends, from Done or from Next
// past its last page.
CharCreateRecord CharCreateInfo;
ProfessionGump* pProfessionGump = nullptr;
CCharCreationGump* pCharCreationGump = nullptr;
CVeldMapGump* pCityGump = nullptr;
CTutorialGump* pTutorialGump = nullptr;

namespace {

void FlowReleaseCapture(CGump* g) {
    if (MouseManager::GetCapture() == g) MouseManager::SetCapture(nullptr);
}

CButtonGump* Arrow(CGump* owner, int x, int up, int pressed, int hover, GumpCallback call) {
    auto* b =
        new CButtonGump(x, 445, owner, CButtonGump::PUSH, CButtonGump::UP, call, up, pressed, 0);
    b->hoverArt = hover;
    b->PutInGump(owner);
    return b;
}

BOOL SendNow() {
    LoginToApp& app = LoginToApp::Get();
    return app.SendCreateChar(CharCreateInfo);
}

}  // namespace

namespace creation {

void DrawLabel(const BlitTarget& target, int x, int y, int font, int hue, const char* text,
               int clipRight) {
    int w = 0, h = 0, baseline = 0;
    // Nothing is drawn for a null text or when the font cannot measure it; y is taken as the
    // text's top, and the measured baseline is added for the draw.
    if (!text || !FontManager::GetStringSize(font, text, &w, &h, &baseline)) return;
    // The text is clipped to columns 0..clipRight over the target's full height.
    FontManager::DrawStringBufEllips(x, y + baseline, font, hue, text,
                                     target.Clipped(RECT{0, 0, clipRight, target.height}));
}

void OpenMessage(const char* text, CGump* owner) {
    // The owner is hidden while the message shows and is passed to the waiting gump as its owner.
    owner->visible = FALSE;
    CGumpManager::OpenWaitingGump(text, owner, TRUE, TRUE, FALSE);
}

void OpenProfessionGump(CGump* caller) {
    // One profession gump is kept, so later calls show it again rather than building a new one.
    if (pProfessionGump) {
        pProfessionGump->visible = TRUE;
    } else {
        pProfessionGump = new ProfessionGump();
        pProfessionGump->PutInGump(nullptr);
    }
    if (caller) caller->visible = FALSE;
}

void CheckCharName(CCharCreationGump* gump) {
    const char* name = gump->nameField->text;
    // A name under two characters, or one the app rejects, stops here with a message, and the
    // appearance gump is hidden behind it.
    if (strlen(name) < 2) return OpenMessage("Your character name is too short.", gump);
    if (LoginToApp::Get().IsBadName(name)) return OpenMessage("Unacceptable name.", gump);
    gump->visible = FALSE;
    // The name is cut to kFieldSize-1 characters whatever the buffer's size.
    snprintf(CharCreateInfo.name, sizeof CharCreateInfo.name, "%.*s",
             CharCreateRecord::kFieldSize - 1, name);
    // The map is built only when none exists; BackToAppearance deletes it, so returning through it
    // builds a fresh one next time.
    if (!pCityGump) {
        pCityGump = new CVeldMapGump(gump, 5528);
        pCityGump->PutInGump(nullptr);
        AddFrontEndButtons(pCityGump);
    }
}

int FreeSlot() {
    for (int slot = 0; slot < login::kCharSlots; ++slot)
        if (!login::g_road.characters[slot].name[0]) return slot;
    // When every slot is named, slot 0 is reported.
    return 0;
}

M_BYTE CityValue(int selected) {
    const int count = login::g_road.cityCount;
    // With no cities from the server, 0 is sent; a negative choice takes the first city.
    if (count <= 0) return 0;
    if (selected < 0) selected = 0;
    // Example: with 3 cities, a choice of 5 is logged and becomes 0, so cityIndex[0] is sent.
    if (selected >= count) {
        TWReport::warning(
            "CGump::CreateCharacter: city %d is not in the server's list of %d; its first city "
            "is taken.\n",
            selected, count);
        selected = 0;
    }
    // The record takes the server's index stored at that position, not the position itself.
    return static_cast<M_BYTE>(login::g_road.cityIndex[selected]);
}

void CreateCharacter(int selectedCity) {
    // Appearance is copied only if its gump exists; otherwise the record keeps its earlier values.
    if (CCharCreationGump* g = pCharCreationGump) {
        CharCreateInfo.sex = g->female ? 1 : 0;
        // Hues go out as the number + 1; "no hue" (-1) goes out as 0.
        auto wire = [](int hue) { return static_cast<M_WORD>(std::max(hue, -1) + 1); };
        CharCreateInfo.skinHue = wire(g->skinHue);
        CharCreateInfo.hairStyle = static_cast<M_WORD>(g->hairItem);
        CharCreateInfo.hairHue = wire(g->hairHue);
        // A female character sends no facial hair style.
        CharCreateInfo.facialHairStyle = g->female ? 0 : static_cast<M_WORD>(g->facialItem);
        CharCreateInfo.facialHairHue = wire(g->facialHue);
        CharCreateInfo.shirtHue = wire(g->shirtHue);
        CharCreateInfo.pantsHue = wire(g->pantsHue);
    }
    snprintf(CharCreateInfo.password, sizeof CharCreateInfo.password, "%s", Password);
    // The setting holds 29 characters; the name field allows 16.
    snprintf(PlayerName, sizeof PlayerName, "%.*s", static_cast<int>(sizeof PlayerName - 1),
             CharCreateInfo.name);
    saveConfigDirective(CFG_PlayerName, CharCreateInfo.name);
    if (SavePassword) {
        // The password is scrambled in a copy, so the record that is sent keeps it as typed.
        char scrambled[CharCreateRecord::kFieldSize];
        snprintf(scrambled, sizeof scrambled, "%s", CharCreateInfo.password);
        ScramblePassword(scrambled);
        saveConfigDirective(CFG_Password, scrambled);
    }
    CharCreateInfo.city = CityValue(selectedCity);
    CharCreateInfo.slot = static_cast<M_DWORD>(FreeSlot());

    // The file is opened only to see whether the tutorial's first picture exists. When it does,
    // the tutorial sends the record at its end and nothing is sent here.
    if (FILE* f = FileManager::open("1gen.tga", "rb")) {
        FileManager::close(f);
        if (!pTutorialGump) {
            pTutorialGump = new CTutorialGump();
            pTutorialGump->PutInGump(nullptr);
        }
        return;
    }
    SendNow();
}

}  // namespace creation

// ---- CVeldMapGump ----------------------------------------------------------------------

const CVeldMapGump::City CVeldMapGump::kCityTable[kCities] = {
    {"Ashby", 101, 143},     {"Duskfen", 247, 96},      {"Calder", 173, 203},
    {"Westmarch", 335, 160}, {"Stonereach", 200, 307},  {"Pellham", 335, 252},
    {"Corriston", 161, 396}, {"Fenwick Isle", 99, 247}, {"Ambrose", 277, 133},
};

CVeldMapGump::CVeldMapGump(CGump* owner, int mapArtIn)
    : CGump(0, 0, nullptr, nullptr, 1, 640, 480), mapArt(mapArtIn) {
    name = "map gump";
    ownerGump.set(owner);
    NewFrameBlock(0, width, height);
    snprintf(selectedName, sizeof selectedName, "%s", kCityTable[selected].name);
    // Loaded once: a missing section is not looked for at every choice.
    texts = LanguageManager::loadSection("citytext", LanguageManager::getUserLanguageCode(),
                                         "citytext", FALSE, FALSE);
    // The forward arrow creates the character with the selected city; the back arrow returns to
    // the appearance gump.
    Arrow(this, 610, 5540, 5542, 5541, static_cast<GumpCallback>(&CVeldMapGump::CreateCharacter));
    Arrow(this, 586, 5537, 5539, 5538, static_cast<GumpCallback>(&CVeldMapGump::BackToAppearance));
    UpdateDescription();
    Render();
}

CVeldMapGump::~CVeldMapGump() {
    if (pCityGump == this) pCityGump = nullptr;
}

BOOL CVeldMapGump::Offered(int city) {
    if (city < 0 || city >= kCities) return FALSE;
    // Outside custom mode, only the cities whose bit is set in 30 are offered: (30 >> 1) & 1 is 1
    // and (30 >> 0) & 1 is 0, so indices 1 to 4 are offered and 0 and 5 to 8 are not.
    return g_customMode || ((30 >> city) & 1);
}

int CVeldMapGump::HitCity(int px, int py) {
    for (int c = 0; c < kCities; ++c) {
        if (!Offered(c)) continue;
        int w = 0, h = 0, baseline = 0;
        // The hit box, measured in font 3, spans the label's width to the right of the city's
        // point and its height above and below that point.
        FontManager::GetStringSize(3, kCityTable[c].name, &w, &h, &baseline);
        const City& city = kCityTable[c];
        if (px >= city.x && px <= city.x + w && py >= city.y - h && py <= city.y + h) return c;
    }
    return -1;
}

void CVeldMapGump::Render() {
    M_WORD* pixels = FramePixels(0);
    if (!pixels) return;
    std::fill_n(pixels, static_cast<size_t>(pitch) * height, 0);
    const BlitTarget t(pixels, pitch, width, height);
    DrawGumpArt(CopySpanTransparent, mapArt, 57, 49, t);
    DrawGumpArt(CopySpanTransparent, 5536, 0, 4, t);
    for (int c = 0; c < kCities; ++c) {
        if (!Offered(c)) continue;
        const City& city = kCityTable[c];
        // The marker for index 3 is drawn 60 pixels to the right of its label's point.
        DrawGumpArt(CopySpanTransparent, c == highlighted ? 1210 : 1209, city.x + (c == 3 ? 60 : 0),
                    city.y, t);
        // The selected city takes one hue, the hovered one another and the rest a third; selected
        // wins over hovered.
        const int hue = c == highlighted ? 1153 : c == hovered ? 153 : 88;
        creation::DrawLabel(t, city.x, city.y, 3, hue, city.name, width);
    }
}

BOOL CVeldMapGump::CityText(int city, USimStr* text) {
    // Each city's text begins after the (city+1)th ".END" entry, with a title followed by
    // paragraphs up to the next ".END".
    if (!texts || city < 0) return FALSE;
    const int count = texts->getNumStrings();
    // Entries past the section's count are missing; asking for them would
    // only log.
    auto entry = [&](int i) -> const M_WORD* {
        if (i >= count) return nullptr;
        USimStr* s = texts->getStr(i);
        return s ? s->c_str() : nullptr;
    };
    static const USimStr kEnd(".END");
    int i = 0;
    // Example: for city 1 the loop passes two ".END" entries, and i stops on the entry after the
    // second, which becomes the title.
    for (int ends = 0; ends < city + 1; ++i) {
        const M_WORD* e = entry(i);
        if (!e) return FALSE;
        if (kEnd == e) ++ends;
    }
    const M_WORD* title = entry(i);
    if (!title) return FALSE;
    *text = title;
    // Paragraphs are joined with a blank line between them; the text ends at the next ".END" or at
    // the section's last entry.
    for (const M_WORD* paragraph = entry(++i); paragraph && kEnd != paragraph;
         paragraph = entry(++i)) {
        *text += static_cast<M_WORD>('\n');
        *text += static_cast<M_WORD>('\n');
        *text += paragraph;
    }
    return TRUE;
}

void CVeldMapGump::UpdateDescription() {
    USimStr text;
    // When the text is missing, the box already shown is kept.
    if (selected < 0 || !CityText(selected, &text)) return;
    HTMLBoxMaker& maker = HTMLBoxMaker::Get();
    // The old box is deleted before the new one is made, so only one stands on the map.
    maker.DeleteHTMLBox(descriptionBox);
    descriptionBox = maker.MakeHTMLBox(this, kDescriptionFlags, text.c_str(), 452, 60, 173, 367);
}

void CVeldMapGump::Select(int px, int py) {
    const int c = HitCity(px, py);
    // A miss, or a click on the city already selected, only redraws.
    if (c != -1 && c != selected) {
        snprintf(selectedName, sizeof selectedName, "%s", kCityTable[c].name);
        // highlighted follows selected, so the marker and hue move with the choice.
        highlighted = selected = c;
        UpdateDescription();
    }
    Render();
}

BOOL CVeldMapGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < FrameWidth(0) + 200 && py < FrameHeight(0) + 150;
}

void CVeldMapGump::HandleMouseMove(int px, int py) {
    hovered = HitCity(px, py);
    Render();
}

void CVeldMapGump::HandleLButtonDown(int px, int py) {
    Select(px, py);
    click.Press(px, py);
    // The next Tick flips tickPhase to 0, so a held button reselects at the press point on every
    // second tick.
    tickPhase = 1;
    CGump::BringToFront(this, 1);
}

void CVeldMapGump::Tick() {
    // Once the click expires while still held, the release counts as a long press and creates
    // nothing.
    if (click.Expired() && click.held) longPress = TRUE;
    if (click.held) {
        tickPhase = !tickPhase;
        if (tickPhase) Select(click.pressX, click.pressY);
    }
}

void CVeldMapGump::HandleLButtonUp(int, int) {
    click.held = FALSE;
    FlowReleaseCapture(this);
    if (longPress) {
        longPress = FALSE;
        click.state = 0;
    } else if (click.state == 2) {
        click.state = 0;
        creation::CreateCharacter(selected);
    }
}

void CVeldMapGump::CreateCharacter() {
    creation::CreateCharacter(selected);
}

void CVeldMapGump::BackToAppearance() {
    if (pCharCreationGump) pCharCreationGump->visible = TRUE;
    visible = FALSE;
    // Deleting the map from its own button's callback: the button framework
    // allows the owner to close during the call.
    delete this;
}

// ---- CTutorialGump ---------------------------------------------------------------------

const char* const CTutorialGump::kPageNames[kPages + 1] = {"1gen", "2gen", "3gen", "4gen", "5gen",
                                                           "6gen", "1",    "2",    "3",    ""};

CTutorialGump::CTutorialGump() : CGump(0, 0, nullptr, nullptr, 1, 640, 480) {
    name = "tutorial gump";
    artId = 0;
    if (M_WORD* pixels = NewFrameBlock(0, width, height)) {
        // The colour (8, 8, 8) in the frame's pixel format.
        M_WORD grey = static_cast<M_WORD>((8 >> 3) << 10 | (8 >> 3) << 5 | (8 >> 3));
        // Each channel of 8 keeps its top five bits, which are 1, so the 5-5-5 value is 0x0421;
        // for 5-6-5 the upper ten bits move left one, giving 0x0841.
        if (use565) grey = static_cast<M_WORD>((grey & 0x1F) | ((grey & 0x7FE0) << 1));
        std::fill_n(pixels, static_cast<size_t>(pitch) * height, grey);
    }
    // The first page is loaded before the pane and buttons are added as children.
    LoadPage(0);
    // The pane behind the buttons: two framed halves over (535, 408) to
    // (638, 477).
    // A child, so that it stays over every page's picture.
    auto* pane = new CGump(535, 408, this, nullptr, 1, 103, 69);
    if (M_WORD* panePixels = pane->NewFrameBlock(0, 103, 69)) {
        DrawTiledFrameAt(0, 0, 52, 69, 5054, panePixels - 2, TRUE);
        DrawTiledFrameAt(52, 0, 51, 69, 5054, panePixels - 2, TRUE);
        creation::DrawLabel(BlitTarget(panePixels, pane->pitch, 103, 69), 10, 4, 2, 847, "Tutorial",
                            103);
    }
    pane->PutInGump(this);
    Arrow(this, 610, 5540, 5542, 5541, static_cast<GumpCallback>(&CTutorialGump::TutorialNext));
    Arrow(this, 586, 5537, 5539, 5538, static_cast<GumpCallback>(&CTutorialGump::TutorialBack));
    auto* doneButton =
        new CButtonGump(545, 445, this, CButtonGump::PUSH, CButtonGump::UP,
                        static_cast<GumpCallback>(&CTutorialGump::TutorialDone), 1153, 1155, 0);
    doneButton->hoverArt = 1154;
    doneButton->PutInGump(this);
}

CTutorialGump::~CTutorialGump() {
    if (pTutorialGump == this) pTutorialGump = nullptr;
}

void CTutorialGump::PictureName(int pageIn, char* out, size_t size) {
    // Pages out of range are clamped to 0..kPages.
    const char* pageName = kPageNames[std::clamp(pageIn, 0, kPages)];
    // A page named by one digit from 1 to 3 shows the picture of that chosen skill: with
    // skills[0].index at 4, page "1" loads skill05.tga. Every other page loads its name plus .tga.
    if (pageName[0] >= '1' && pageName[0] <= '3' && pageName[1] == 0)
        snprintf(out, size, "skill%02d.tga", CharCreateInfo.skills[pageName[0] - '1'].index + 1);
    else
        snprintf(out, size, "%s.tga", pageName);
}

BOOL CTutorialGump::LoadPage(int pageIn) {
    char file[32];
    PictureName(pageIn, file, sizeof file);
    M_WORD* pixels = FramePixels(0);
    // A missing picture returns FALSE and draws no text; TutorialNext and TutorialBack use this to
    // pass over the page.
    if (!pixels || !LoadTGAIntoBitmap(file, pixels, width, height, pitch)) return FALSE;
    // Pictures load as 5-5-5 pixels; a 5-6-5 frame takes them widened.
    if (use565)
        for (size_t i = 0; i < static_cast<size_t>(pitch) * height; ++i)
            pixels[i] = static_cast<M_WORD>((pixels[i] & 0x1F) | ((pixels[i] & 0x7FE0) << 1));
    // The page's text lies on its picture; it is drawn once, when the
    // picture is loaded, rather than at every redraw.
    *strrchr(file, '.') = 0;
    // The file name without .tga is also the name of that page's text section.
    DrawPageText(file);
    return TRUE;
}

void CTutorialGump::DrawPageText(const char* section) {
    LanguageSection* s = LanguageManager::loadSection(
        section, LanguageManager::getUserLanguageCode(), section, FALSE, FALSE);
    M_WORD* pixels = FramePixels(0);
    if (!s || !pixels) return;
    const BlitTarget t(pixels, pitch, width, height);
    // The current font and space width are saved and restored after each string, so drawing here
    // leaves them as they were found.
    const int oldFont = UnicodeGetCurrentFont();
    const int oldSpace = UnicodeGetSpaceWidth();
    for (int i = 0; i < s->getNumStrings(); ++i) {
        USimStr* text = s->getStr(i);
        if (!text) continue;
        int rgb = 0xFFFFFF, font = 1;
        // No colour, or black (which would not show), is white.
        if (!s->getColor(i, rgb) || rgb == 0) rgb = 0xFFFFFF;
        if (!s->getFont(i, font)) font = 1;
        // Example: 0xFF8000 keeps the top five bits of each byte, giving 31, 16 and 0 and so (31
        // << 10) | (16 << 5).
        M_WORD colour = static_cast<M_WORD>(((rgb >> 19) & 31) << 10 | ((rgb >> 11) & 31) << 5 |
                                            ((rgb >> 3) & 31));
        // This is the same widening as the background; in 5-6-5, green's new low bit is 0.
        if (use565) colour = static_cast<M_WORD>((colour & 0x1F) | ((colour & 0x7FE0) << 1));
        UnicodeSetCurrentFont(font);
        UnicodeSetSpaceWidth(4);
        UnicodeSetStyle(2);
        UnicodeDrawString(t, text->c_str(), s->getPosX(i), s->getPosY(i), colour);
        UnicodeRestoreStyle();
        UnicodeSetCurrentFont(oldFont);
        UnicodeSetSpaceWidth(oldSpace);
    }
}

BOOL CTutorialGump::HitTest(int px, int py) {
    return px >= 0 && py >= 0 && px < width && py < height;
}

void CTutorialGump::HandleLButtonDown(int, int) {
    CGump::BringToFront(this, 1);
}

void CTutorialGump::HandleLButtonUp(int, int) {
    FlowReleaseCapture(this);
}

void CTutorialGump::TutorialNext() {
    if (done) return TutorialDone();
    // Pages whose pictures are missing are passed over.
    while (++page < kPages)
        if (LoadPage(page)) return;
    // Past the last page the tutorial is marked done and the record is sent.
    page = kPages;
    done = TRUE;
    TutorialDone();
}

void CTutorialGump::TutorialBack() {
    // The character selection stays out of sight behind the tutorial.
    if (pLGump && pLGump->visible) pLGump->visible = FALSE;
    // Back moves to the nearest earlier page that loads; from the first page, or when none loads,
    // the tutorial closes and nothing is sent.
    while (page > 0)
        if (LoadPage(--page)) return;
    delete this;
}

void CTutorialGump::TutorialDone() {
    done = TRUE;
    // However often Done (or Next past the end) is pressed, one message.
    if (sent) return;
    sent = TRUE;
    SendNow();
}

// ---- Opening and closing ----------------------------------------------------------------

void OpenCharacterCreation() {
    creation::OpenProfessionGump(nullptr);
}

void CloseCreationGumps() {
    // delete does nothing for a null pointer, so gumps that were never opened are passed over.
    delete pTutorialGump;
    delete pCityGump;
    delete pCharCreationGump;
    delete pProfessionGump;
}

// ---- The profession gump's arrows -------------------------------------------------------

void ProfessionGump::AcceptInitSkills() {
    const int* s = skillIndices;
    // Any two equal skill indices stop here with a message, and the profession gump is hidden
    // behind it.
    if (s[0] == s[1] || s[0] == s[2] || s[1] == s[2]) {
        creation::OpenMessage("You must have three unique skills chosen!", this);
        return;
    }
    if (pCharCreationGump) {
        pCharCreationGump->visible = TRUE;
    } else {
        pCharCreationGump = new CCharCreationGump();
        pCharCreationGump->PutInGump(nullptr);
    }
    visible = FALSE;
    // The choices are stored after the appearance gump has been shown or created.
    StoreChoices();
}

void ProfessionGump::BackFromSkills() {
    // With characters on the account the list is shown again; without any, the player goes back to
    // the shard list.
    if (login::g_road.characterCount > 0) {
        login::ShowCharacterList();
    } else {
        BackToShardList();
        // When the login server could not be reached, the message says so
        // over this gump, which its OK shows again: the player is not left
        // on an empty screen.
        if (CGumpManager::pWaitingGump && CGumpManager::pWaitingGump->ownerGump.get() == this)
            return;
    }
    delete this;
}
