// The button callbacks whose work belongs wholly to a game or communication
// dialog: each X(name) is a CGump member (Gump.h) that hands the press to
// that dialog through DialogCallbacks (DialogCallbacks.h), and an entry of
// the DialogCallback enumeration.  One list keeps the members, the enum and
// their names in step.
#pragma once

#define TW_DIALOG_CALLBACKS(X)                                                                    \
    /* Bulletin board, its message and post gumps. */                                             \
    X(BBScrollList)                                                                               \
    X(BBScrollListUp)                                                                             \
    X(BBNewPost) X(BBMsgScrollDown) X(BBMsgScrollUp) X(BBRequestMessage) X(BBReply)               \
        X(BBPost) X(BBRemove)                                    /* Skill groups. */              \
        X(DeleteSkillGroup) X(RenameSkillGroup) X(NewSkillGroup)                                  \
        /* Client options: hues, pages, macros, sliders, the filter lock. */                      \
        X(PickEmoteHue) X(PickSpeechHue) X(OptionsApply) X(OptionsTakeSettings)                   \
            X(OptionsPageDefaults) X(DeleteMacro) X(NextMacro) X(PrevMacro) X(NewMacro)           \
                X(OptSliderUp) X(OptSliderDown) X(OptSlider2Up) X(OptSlider2Down) X(FilterUnlock) \
                    X(FilterSetPassword) X(FilterOpenPage) X(FilterLockPage) X(OptionsPage1)      \
                        X(OptionsPage2) X(OptionsPage0) X(OptionsMarkPages) /* Macro list. */     \
        X(MacroListDown) X(MacroListUp)
