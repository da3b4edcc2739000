// Texts of the tag plug-in in the platform encoding (Shift-JIS). Each
// Japanese literal is the Shift-JIS form of the text in its comment.
#pragma once

// タグの追加
constexpr char kTextAddTagJ[] = "\x83^\x83O\x82\xcc\x92\xc7\x89\xc1";
// 追加
constexpr char kTextAddJ[] = "\x92\xc7\x89\xc1";
// 検索結果
constexpr char kTextSearchResultJ[] = "\x8c\x9f\x8d\xf5\x8c\x8b\x89\xca";
constexpr char kTextSearchResultE[] = "Search Result";
// フォルダを選択
constexpr char kTextFolderSelectedJ[] = "\x83t\x83H\x83\x8b\x83_\x82\xf0\x91I\x91\xf0";
constexpr char kTextFolderSelectedE[] = "A Folder is Selected";
constexpr char kTextUntitled[] = "UNTITLED";
// データフィールドに指定するデータを選択して下さい。 (shown in every language)
constexpr char kTextSelectDataFieldJ[] =
    "\x83"
    "f\x81[\x83^\x83t\x83"
    "B\x81[\x83\x8b\x83h\x82\xc9\x8ew\x92\xe8\x82\xb7\x82\xe9\x83"
    "f\x81[\x83^\x82\xf0\x91I\x91\xf0\x82\xb5\x82\xc4\x89\xba\x82\xb3\x82\xa2\x81"
    "B";

// Palette tool tips and flyout entries.
// タグの編集
constexpr char kTextEditTagJ[] = "\x83^\x83O\x82\xcc\x95\xd2\x8fW";
// タグの挿入
constexpr char kTextInsertTagJ[] = "\x83^\x83O\x82\xcc\x91}\x93\xfc";
// 画像タグの挿入
constexpr char kTextInsertImageTagJ[] = "\x89\xe6\x91\x9c\x83^\x83O\x82\xcc\x91}\x93\xfc";
// タグの削除
constexpr char kTextRemoveTagJ[] = "\x83^\x83O\x82\xcc\x8d\xed\x8f\x9c";
// 検索
constexpr char kTextSearchJ[] = "\x8c\x9f\x8d\xf5";
// 新規
constexpr char kTextNewJ[] = "\x90V\x8bK";
// 開く...
constexpr char kTextOpenDotsJ[] = "\x8aJ\x82\xad...";
// 保存
constexpr char kTextSaveJ[] = "\x95\xdb\x91\xb6";
// 別名で保存...
constexpr char kTextSaveAsJ[] = "\x95\xca\x96\xbc\x82\xc5\x95\xdb\x91\xb6...";
// 読込み...
constexpr char kTextImportJ[] = "\x93\xc7\x8d\x9e\x82\xdd...";
// タグの追加...
constexpr char kTextNewTagDotsJ[] = "\x83^\x83O\x82\xcc\x92\xc7\x89\xc1...";
// タグの編集...
constexpr char kTextEditTagDotsJ[] = "\x83^\x83O\x82\xcc\x95\xd2\x8fW...";
// バーコードタグの挿入
constexpr char kTextInsertBarcodeTagJ[] =
    "\x83o\x81[\x83R\x81[\x83h\x83^\x83O\x82\xcc\x91}\x93\xfc";
// 並替え
constexpr char kTextSortJ[] = "\x95\xc0\x91\xd6\x82\xa6";
// 検索...
constexpr char kTextSearchDotsJ[] = "\x8c\x9f\x8d\xf5...";
