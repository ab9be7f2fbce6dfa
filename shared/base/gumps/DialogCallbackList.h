// The button callbacks whose work belongs wholly to one kind of window:
// each X(name) is a CGump member (Gump.h), defined once (GumpOpen.cpp) as
// the hand-over `RunCallback(DialogCallback::name)` to the gump that holds
// the button, and an entry of the DialogCallback enumeration below.  The
// kinds that own such buttons override CGump::RunCallback, each in its own
// file; on any other gump the press does nothing.  One list keeps the
// members and the enum in step.
#pragma once

#define TW_DIALOG_CALLBACKS(X)                        \
    /* The journal. */                                \
    X(TextReflow)                                     \
    X(TextScrollUp)                                   \
    X(TextScrollDown)                                 \
    /* Bulletin board, its message and post gumps. */ \
    X(BBScrollList)                                   \
    X(BBScrollListUp)                                 \
    X(BBNewPost)                                      \
    X(BBMsgScrollDown)                                \
    X(BBMsgScrollUp)                                  \
    X(BBRequestMessage)                               \
    X(BBReply)                                        \
    X(BBPost)                                         \
    X(BBRemove)                                       \
    /* Skill groups. */                               \
    X(DeleteSkillGroup)                               \
    X(RenameSkillGroup)                               \
    X(NewSkillGroup)                                  \
    /* The amount gump. */                            \
    X(PickUpAmount)                                   \
    /* The course map. */                             \
    X(CourseEdit)                                     \
    X(CoursePlot)                                     \
    /* The shop; its accept goes to its bill. */      \
    X(ShopScrollUp)                                   \
    X(ShopScrollDown)                                 \
    X(ShopAddSelected)                                \
    X(ShopAccept)                                     \
    /* The bill. */                                   \
    X(BillSign)                                       \
    X(BillClear)                                      \
    X(BillScrollUp)                                   \
    X(BillScrollDown)                                 \
    X(BillLinePlus)                                   \
    X(BillLineMinus)                                  \
    /* The pickers and the text query. */             \
    X(PickerOkay)                                     \
    X(PickerCancel)                                   \
    X(PickerScrollLeft)                               \
    X(PickerScrollRight)                              \
    X(StringQueryOkay)                                \
    X(StringQueryCancel)                              \
    /* The fighting style. */                         \
    X(FightSliderStep)                                \
    X(FightApply)                                     \
    X(FightOkay)                                      \
    X(FightReset)                                     \
    /* The hue picker and the edit list. */           \
    X(HueShadeUp)                                     \
    X(HueShadeDown)                                   \
    X(ListScrollUp)                                   \
    X(ListScrollDown)

enum class DialogCallback {
#define TW_DIALOG_CALLBACK_ENUM(name) name,
    TW_DIALOG_CALLBACKS(TW_DIALOG_CALLBACK_ENUM)
#undef TW_DIALOG_CALLBACK_ENUM
        Count
};
