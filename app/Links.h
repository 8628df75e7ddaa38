#pragma once

// The maker's addresses. The hosts are placeholders until the maker's servers are known; only
// the paths on them are fixed.
namespace quorvel::links {

// The update-info file on the forum server.
inline constexpr const char* UpdateInfoAddress = "http://bbs.qingwu.example/update/quorvel.txt";
// The program's download page on the maker's web site.
inline constexpr const char* DownloadPage = "http://www.qingwu.example/quorvel.htm";
// The forum's home page, where both link labels lead.
inline constexpr const char* ForumHome = "http://bbs.qingwu.example/";
// The contact address shown in the about window.
inline constexpr const char* ContactEmail = "qw@qingwu.example";
// The maker's name after "By：" in the about window's title.
inline constexpr const char* MakerName = "青梧";

} // namespace quorvel::links
