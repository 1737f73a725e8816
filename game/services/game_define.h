/*
 * Fixed event names, meant as the first argument of AnalysisManager::SendEvent. The text itself is
 * sent as the `event` query field, so changing a string changes what the receiving side sees.
 */
#pragma once
// Names of the events reported to the remote event log.

namespace GameDefine {

inline constexpr const char* LevelInto = "LevelInto";
inline constexpr const char* LevelSucceed = "LevelSucceed";
inline constexpr const char* LevelLose = "LevelLose";
inline constexpr const char* LevelJump = "LevelJump";
inline constexpr const char* BuyBall = "BuyBall";
inline constexpr const char* GiftSpeedAdd = "GiftSpeedAdd";
// The unusual capital is in the sent text too, so respelling it would start a separate event name.
inline constexpr const char* GiftOPen = "GiftOPen";
inline constexpr const char* Add3Key = "Add3Key";
inline constexpr const char* AddCoin = "AddCoin";
inline constexpr const char* ShareGame = "ShareGame";
inline constexpr const char* DoubleLvAward = "DoubleLvAward";

}  // namespace GameDefine
