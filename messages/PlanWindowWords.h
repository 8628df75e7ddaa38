/*
 * Each constant is a plain pattern with no logic of its own; one holding %1 or %2 needs that many
 * values from the window, and the others are shown as written.
 */
#pragma once

// The address plan window's boxes and questions, beside the Chinese words of the plan problems
// in PlanWords.cpp. %1, %2 are filled by the window.
namespace quorvel::msg {

inline constexpr const char* PlanCaption = "地址规划";
inline constexpr const char* PlanUntitled = "未命名";
// The pattern supplies the quotes around %1 itself, so the name put in should come without quotes
// of its own.
inline constexpr const char* PlanUnsavedQuestion = "“%1”有未保存的更改。是否保存？";
inline constexpr const char* PlanOpenFailed = "无法打开“%1”：%2";
inline constexpr const char* PlanNotAPlanFile = "“%1”不是地址规划文件（.qplan）。";
// The second line, after the line break, tells the user the earlier file is unchanged.
inline constexpr const char* PlanSaveFailed = "无法保存“%1”：%2\n原来的文件没有改动。";
inline constexpr const char* PlanExportFailed = "无法导出“%1”：%2";
// The pattern adds the full stop after %1 itself, then asks whether to join anyway.
inline constexpr const char* PlanJoinQuestion = "%1。仍要合并吗？";
inline constexpr const char* PlanRecoveryOffer =
    "上次运行时有一个地址规划没有保存（%1 自动保存的副本）。是否恢复它？";
inline constexpr const char* PlanChooseBlock = "请先在表中选择一个块。";
inline constexpr const char* PlanNotFound = "找不到“%1”。";
inline constexpr const char* PlanBusy = "正在处理，请稍候或按“取消”。";
inline constexpr const char* PlanCancelling = "正在取消…";
// The prompt accepts 26 as well as /26; PlanSplitToRefused quotes back whatever was typed when it
// is not an integer.
inline constexpr const char* PlanSplitToPrompt = "拆分到的前缀长度（例如 26 或 /26）：";
inline constexpr const char* PlanSplitToRefused = "“%1”不是前缀长度：请输入一个整数，例如 26。";
inline constexpr const char* PlanAddNetworkPrompt =
    "要加入计划的网络（例如 10.0.0.0/16 或 2001:db8::/48）：";
// Several requirements go on one line, split by semicolons, each a name followed by its host
// count.
inline constexpr const char* PlanAllocatePrompt =
    "需求，每项“名称 主机数”，多项用分号分隔（例如 办公 50; 访客 20）：";
inline constexpr const char* PlanAllocateEmpty = "请至少填写一个需求（名称和主机数）。";
inline constexpr const char* PlanFindPrompt = "名称、网络或地址：";
// Status words for running tasks, each ending in an ellipsis.
inline constexpr const char* PlanOpening = "正在打开…";
inline constexpr const char* PlanSaving = "正在保存…";
inline constexpr const char* PlanWorking = "正在拆分…";
inline constexpr const char* PlanExporting = "正在导出…";
inline constexpr const char* PlanSaved = "已保存到 %1";
inline constexpr const char* PlanExported = "已导出到 %1";

} // namespace quorvel::msg
