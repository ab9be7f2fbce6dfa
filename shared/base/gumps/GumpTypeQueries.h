// The gump type queries that answer FALSE in CGump (Gump.h) and TRUE only in
// the class they name: each X(name) is a virtual member BOOL name().  The
// queries with a comment of their own or another default stand in Gump.h.
#pragma once

#define TW_GUMP_TYPE_QUERIES(X) \
    X(AcceptsItems)             \
    X(IsInGameArea)             \
    X(IsGenericGump)            \
    X(IsMapGump)                \
    X(IsEdgeGump)               \
    X(IsInputGump)              \
    X(IsPaperdollGump)          \
    X(IsBarkGump)               \
    X(IsDragGump)               \
    X(IsChatGump)               \
    X(IsGMChatGump)             \
    X(IsHTMLGump)               \
    X(IsHTMLBox)                \
    X(IsChatControl)            \
    X(IsContainerGump)          \
    X(IsTextGump)               \
    X(IsThumbGump)              \
    X(IsStackGump)              \
    X(IsShopGump)               \
    X(IsBillGump)               \
    X(IsButtonGump)             \
    X(IsStatusGump)             \
    X(IsTargetGump)             \
    X(IsSkillGump)              \
    X(IsCourseGump)             \
    X(IsCharCreationGump)       \
    X(IsCharStatGump)           \
    X(IsClientCfgGump)          \
    X(IsOptionsGump)            \
    X(IsToggleControlGump)      \
    X(IsInputControlGump)       \
    X(IsUnicodeInputControl)    \
    X(IsBookGump)               \
    X(IsSpellBookGump)          \
    X(IsMacroCmdGump)           \
    X(IsBBGump)                 \
    X(IsBBLineGump)             \
    X(IsBBMsgGump)              \
    X(IsFightingGump)           \
    X(IsMissileGump)            \
    X(IsSignGump)               \
    X(IsHueGump)                \
    X(IsEditListGump)           \
    X(IsUnicodeEditListGump)    \
    X(IsSpellIconGump)          \
    X(IsWaitingGump)            \
    X(IsRadarGump)              \
    X(IsTradeGump)              \
    X(IsObjPickerGump)          \
    X(IsStringPickerGump)       \
    X(IsStringQueryGump)        \
    X(IsToolTipGump)            \
    X(IsProfileGump)            \
    X(IsPointGump)              \
    X(IsCPointGump)             \
    X(IsAcctLoginGump)

// One query's declaration in CGump.
#define TW_DECLARE_TYPE_QUERY(name) \
    virtual BOOL name() {           \
        return FALSE;               \
    }
