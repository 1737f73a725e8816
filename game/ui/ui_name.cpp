/*
 * Turns page keys into their spelling and back through one constexpr table, so both directions
 * agree.
 */
#include "game/ui/ui_name.h"

#include "game/core/enum_names.h"

namespace {

// A new UIName needs a row here and a higher count, or it has no name to log or parse.
constexpr EnumNames<UIName, 15> kUINameNames{{{
    {UIName::MainPanel, "MainPanel"},
    {UIName::SelectBallPanel, "SelectBallPanel"},
    {UIName::SelectSkyBoxPanel, "SelectSkyBoxPanel"},
    {UIName::PasslvPanel, "PasslvPanel"},
    {UIName::SetPanel, "SetPanel"},
    {UIName::GameRunningPanel, "GameRunningPanel"},
    {UIName::GiftPanel, "GiftPanel"},
    {UIName::BoxPanel, "BoxPanel"},
    {UIName::VideoCoin, "VideoCoin"},
    {UIName::TopUI, "TopUI"},
    {UIName::ScrollText, "ScrollText"},
    {UIName::DeFeatPanel, "DeFeatPanel"},
    {UIName::TrialPanel, "TrialPanel"},
    {UIName::Loading, "Loading"},
    {UIName::PausePanel, "PausePanel"},
}}};

}  // namespace

// A value without a row comes out as "?", so a log line still has text to show.
std::string_view EnumName(UIName name) { return kUINameNames.NameOf(name, "?"); }

std::optional<UIName> ParseUIName(std::string_view name) { return kUINameNames.Parse(name); }
