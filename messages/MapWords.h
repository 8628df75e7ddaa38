#pragma once

// The address maps' words: the plan window's map, the VLSM tab's bar and the pictures saved
// from them. %1, %2 … are filled in by the window (QString::arg).
namespace quorvel::msg {

// The breadcrumb's first step: every root of the plan side by side.
inline constexpr const char* MapAllNetworks = "全部网络";
// A picture's title: the network(s) shown (%1) and the day it was drawn (%2).
inline constexpr const char* MapTitle = "地址图：%1（%2）";
// Several roots in a title: the first ones (%1) and how many there are in all (%2).
inline constexpr const char* MapSomeNetworks = "%1 等 %2 个网络";
// A pixel column or run of columns standing for several blocks.
inline constexpr const char* MapBlocksHere = "%1 个块";
inline constexpr const char* MapSharedColumn = "此处有 %1 个块，其中 %2 个已分配\n%3 – %4";
// A block's tooltip lines.
inline constexpr const char* MapHosts = "%1 个主机";
inline constexpr const char* MapFree = "空闲";
inline constexpr const char* MapZoomHint = "双击放大";
// The legend of a picture lists the names too narrow to be written on their blocks.
inline constexpr const char* MapLegend = "图例";
inline constexpr const char* MapLegendMore = "……另有 %1 个";
// Saving a picture: the chooser's caption, its starting name, and failures (%1 the path).
inline constexpr const char* MapSaveCaption = "保存地址图";
inline constexpr const char* MapSaveName = "地址图.png";
inline constexpr const char* MapNothingToSave = "还没有规划结果：请先计算。";
inline constexpr const char* MapCannotDraw = "无法生成 %1 的图像";
inline constexpr const char* MapCannotWrite = "无法写入 %1：%2";
inline constexpr const char* MapWriteFailed = "写入 %1 失败：%2";
inline constexpr const char* MapSaveFailed = "保存 %1 失败：%2";

} // namespace quorvel::msg
