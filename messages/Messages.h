#pragma once

// Every text the program shows to its user in a message box, in one place so the windows,
// the command-line tool and the tests agree character for character.
namespace quorvel::msg {

inline constexpr const char* AppTitle = "Quorvel";
inline constexpr const char* MainCaption = "禾岚 v2.4";

inline constexpr const char* CaptionError = "错误！";
inline constexpr const char* CaptionBadInput = "输入有误！";
inline constexpr const char* CaptionHint = "提示";
inline constexpr const char* CaptionSuccess = "成功";
inline constexpr const char* CaptionCheckResult = "检测结果！";
inline constexpr const char* CaptionNoMinusTwo = "本程序此处不减2";

// Planner
inline constexpr const char* EnterAddress = "请输入IP地址";
inline constexpr const char* ClassD = "D类IP不支持划分子网!";
inline constexpr const char* ClassE = "E类IP不支持划分子网!";
inline constexpr const char* InvalidFirstOctet = "请输入合法IP！";
inline constexpr const char* InvalidOctet = "输入的IP不合法！";
inline constexpr const char* CountZero = "请输入大于0的子网数！";
inline constexpr const char* TooManySubnets =
    "输入的子网数过多！划分子网后每网段无可用主机，请重新输入子网数！";
inline constexpr const char* ListTakesLong =
    "子网掩码等信息已经算出，列出所有子网需要较长时间，是否继续？";
inline constexpr const char* NoMinusTwoNote =
    "此处存在减2矛盾：RFC规定子网位全0或全1不可用，即子网数应减2。由于IP地址严重不足，"
    "所以现在的设备基本都支持子网位全0全1，所以在实际应用中，不必减二";

// Reverse calculation
inline constexpr const char* EnterComplete = "请输入完整";
inline constexpr const char* NonStandardMask = "非标准子网掩码";
inline constexpr const char* NoSubnetBits = "IP与掩码与运算之后无网络位，即没有划分子网！";

// Converters
inline constexpr const char* EnterPrefix = "请输入掩码位数！";
inline constexpr const char* DecimalTooLong = "十进制最大支持到999999999，请重新输入!";
inline constexpr const char* BinaryTooLong =
    "二进制最大支持到111011100110101100100111111111，请重新输入!";

// Captions of the main window's result labels, which the results report repeats
inline constexpr const char* LabelIs = "是";
inline constexpr const char* LabelClassAddress = "类IP地址";
inline constexpr const char* LabelCountWanted = "要划分的子网数为：";
inline constexpr const char* LabelMask = "划分后的子网掩码为：";
inline constexpr const char* LabelMostHosts = "每网段最多主机数为：";
inline constexpr const char* LabelSubnetBits = "子网位数为 ：";
inline constexpr const char* LabelRealCount = "实际划分子网数：";
inline constexpr const char* LabelHostBits = "主机位数为：";
inline constexpr const char* LabelHostsEach = "每网段主机最多：";

// Results output
inline constexpr const char* NothingToCopy = "暂无内容可复制！";
inline constexpr const char* NothingToSave = "暂无内容可保存！";
inline constexpr const char* Copied = "已复制到剪贴板！";
inline constexpr const char* SavedAskView =
    "划分结果已保存到当前目录下\\子网划分结果.txt，是否查看？";
inline constexpr const char* ResultsFileName = "子网划分结果.txt";
// Save As: the menu item, its file chooser's caption, and the question after saving, which
// names the chosen file (%1) since it need not lie in the current directory.
inline constexpr const char* SaveAsItem = "另存为…";
inline constexpr const char* SaveAsCaption = "另存为";
inline constexpr const char* SavedAsAskView = "划分结果已保存到%1，是否查看？";
// The results file could not be written: %1 is its path, %2 the reason.
inline constexpr const char* SaveFailed = "无法保存文件 %1：%2";
inline constexpr const char* ReasonNoPermission = "没有在此处写入文件的权限";
inline constexpr const char* ReasonIsDirectory = "已有同名的文件夹";
inline constexpr const char* ReasonDiskFull = "磁盘空间不足";
inline constexpr const char* ReasonReadOnly = "文件系统是只读的";

// Opening a page or a file: %1 is the address or the path.
inline constexpr const char* CannotOpenPage =
    "无法打开网页 %1：没有找到可以打开它的浏览器。请安装 xdg-utils 并设置默认浏览器。";
inline constexpr const char* CannotOpenFile =
    "无法打开文件 %1：没有找到可以打开它的程序。请安装 xdg-utils 并设置默认的文本查看程序。";

// Update check
inline constexpr const char* NoNetwork = "没有检测到网络！";
inline constexpr const char* NoNewVersion = "暂无新版本！";

// Finding a subnet in the list, and one subnet's details
inline constexpr const char* AddressOutsidePlan = "该地址不在所划分的网络内！";
// %1 is the number of subnets in the plan.
inline constexpr const char* NoSuchSubnetNumber = "子网序号应为 1 到 %1 之间的整数！";
inline constexpr const char* NotAddressOrNumber =
    "请输入IPv4地址（如 192.168.1.70）或子网序号（如 3）！";
inline constexpr const char* DetailsSubnet = "子网 ";
inline constexpr const char* DetailsUsableHosts = "可用主机：";
inline constexpr const char* DetailsBroadcast = "广播地址：";
inline constexpr const char* DetailsHostCount = "主机数：";
// The list box's question for a subnet to find, and the box its details are shown in.
inline constexpr const char* CaptionFindSubnet = "查找地址";
inline constexpr const char* FindSubnetPrompt = "请输入IPv4地址或子网序号：";
inline constexpr const char* CaptionSubnetDetails = "子网详情";

} // namespace quorvel::msg
