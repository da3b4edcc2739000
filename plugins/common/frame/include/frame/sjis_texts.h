// Japanese texts of the frame in the platform encoding (Shift-JIS), as the host
// shows them. Each literal is the Shift-JIS form of the text in its comment.
#pragma once

// " を表示" (after the product name)
constexpr char kTextShowSuffixJ[] = " \x82\xf0\x95\\\x8e\xa6";
// " を隠す" (after the product name)
constexpr char kTextHideSuffixJ[] =
    " \x82\xf0\x89"
    "B\x82\xb7";
// プラグインについて (TALMORE INC.)
constexpr char kTextAboutPluginsJ[] =
    "\x83v\x83\x89\x83O\x83"
    "C\x83\x93\x82\xc9\x82\xc2\x82\xa2\x82\xc4 (TALMORE INC.)";
// 自動組版（キー指定）
constexpr char kTextAutoFormByKeyJ[] =
    "\x8e\xa9\x93\xae\x91g\x94\xc5\x81i\x83L\x81[\x8ew\x92\xe8\x81j";
// 開く
constexpr char kTextOpenJ[] = "\x8aJ\x82\xad";
