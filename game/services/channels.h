#pragma once

/// The ad channels; the only one is the Douyin mini-game platform.
enum class Channels : int { Stark = 0 };
