// The message table. The texts are written here in UTF-8 and converted once, at
// program start, with iconv into the encodings the table keeps (CP932 for
// Japanese, EUC-KR for Korean, which is what Mac Korean holds for these texts).
#include "univstr.h"

#include <array>
#include <cstring>
#include <string>

#include "text_codec.h"

namespace {

// One row feeds three table slots, one per language. The texts carry printf conversions, and each
// translation keeps them in the English order and with the same types, so one argument list fits
// every language.
struct SourceText {
  int16_t id;  // language-neutral id
  const char* en;
  // A null here or in ko still produces a slot under that language's own id, filled with the
  // English bytes. That works without conversion because ASCII text has the same bytes in CP932
  // and EUC-KR.
  const char* ja;  // nullptr: same as English
  const char* ko;
};

// Slot order of every block: 101-106, 303-318, 1001-1029, 1040, 1041, 1031-1039, 1042, 1043.
constexpr SourceText kTexts[] = {
    {101, "Comment", nullptr, nullptr},
    {102, "Option:", nullptr, nullptr},
    {103, "Install Directory:", nullptr, nullptr},
    {104, "Install Disk:", nullptr, nullptr},
    {105, "[ TOTAL:%7.1f MB / AVAIL:%7.1f MB ]", nullptr, nullptr},
    {106, "[ Available Disk Space:%7.1f MB ]", nullptr, nullptr},
    {303, "OK", "OK", "확인"},
    {304, "Cancel", "キャンセル", "취소"},
    {305, "Break", "中断", "중단"},
    {306, "Message", "メッセージ", "메시지"},
    {307, "Abort", "中止", "중지"},
    {308, "Abort", "中止", "중지"},
    {309, "Retry", "再試行", "재시도"},
    {310, "Ignore", "無視", "무시"},
    {311, "Yes", "はい", "예"},
    {312, "No", "いいえ", "아니오"},
    {313, "OK", "OK", "확인"},
    {314, "Cancel", "キャンセル", "취소"},
    {315, "Yes All", "すべてはい", "모두 예"},
    {316, "OK", "OK", "확인"},
    {317, "Folder", "フォルダ", "폴더"},
    {318, ">%s is Failed. \rERRCODE = %d", ">%s に失敗しました。\rERRCODE = %d",
     ">%s 실패했습니다. \rERRCODE = %d"},
    {1001,
     "Aborted installation cannot be resumed.\rWhen you install later, you must start at the "
     "beginning. Abort?",
     "中止したインストールは再開できません。\r後でインストールする時は最初から行ってください。中止"
     "しますか？",
     "중지한 설치는 다시 시작할 수 없습니다.\r나중에 설치할 때는 처음부터 시작해야 합니다. "
     "중지할까요?"},
    {1002, "Please change disk '%s' disk...\rand Press Enter.",
     "ディスク '%s' に入れ替えて...\rEnterキーを押してください。",
     "'%s' 디스크로 교체하고...\rEnter 키를 누르십시오."},
    {1003, "Please change disk 'system' disk...\rand Press Enter.",
     "ディスク 'system' に入れ替えて...\rEnterキーを押してください。",
     "'system' 디스크로 교체하고...\rEnter 키를 누르십시오."},
    {1004, "'%s' to '%s' copying...", "'%s' を '%s' へコピー中...",
     "'%s'을(를) '%s'(으)로 복사 중..."},
    {1005, "Create '%s' Directory.", "'%s' フォルダを作成します。", "'%s' 폴더를 만듭니다."},
    {1006, "Create '%s' File.", "'%s' ファイルを作成します。", "'%s' 파일을 만듭니다."},
    {1007, "Create '%s' Directory is Failed.\rAccess is denied or directory name is invalid.",
     "'%s' フォルダの作成に失敗しました。\rアクセスが拒否されたか、フォルダ名が無効です。",
     "'%s' 폴더를 만들지 못했습니다.\r액세스가 거부되었거나 폴더 이름이 잘못되었습니다."},
    {1008, "Send Command to ProgramManager...", "プログラムマネージャにコマンドを送信中...",
     "프로그램 관리자에 명령을 보내는 중..."},
    {1009, "The file already exists. (New Date)\rDo you want the '%s' file to overwrite?",
     "ファイルは既に存在します。(新しい日付)\r'%s' ファイルを上書きしますか？",
     "파일이 이미 있습니다. (새 날짜)\r'%s' 파일을 덮어쓸까요?"},
    {1010, "The file already exists. (Old Date)\rDo you want the '%s' file to overwrite?",
     "ファイルは既に存在します。(古い日付)\r'%s' ファイルを上書きしますか？",
     "파일이 이미 있습니다. (이전 날짜)\r'%s' 파일을 덮어쓸까요?"},
    {1011, "The file already exists. (Same Date)\rDo you want the '%s' file to overwrite?",
     "ファイルは既に存在します。(同じ日付)\r'%s' ファイルを上書きしますか？",
     "파일이 이미 있습니다. (같은 날짜)\r'%s' 파일을 덮어쓸까요?"},
    {1012, "Cannot find '%s' file.\rPlease check disk and Press Enter.",
     "'%s' ファイルが見つかりません。\rディスクを確認してEnterキーを押してください。",
     "'%s' 파일을 찾을 수 없습니다.\r디스크를 확인하고 Enter 키를 누르십시오."},
    {1013, "%ldKB of disk space required.\r(Free Space=%ldKB)\rInstall?",
     "%ldKBのディスク容量が必要です。\r(空き容量=%ldKB)\rインストールしますか？",
     "%ldKB의 디스크 공간이 필요합니다.\r(여유 공간=%ldKB)\r설치할까요?"},
    {1014, "%ldKB of disk space required.\r(Free Space=%ldKB)\rCan't install.",
     "%ldKBのディスク容量が必要です。\r(空き容量=%ldKB)\rインストールできません。",
     "%ldKB의 디스크 공간이 필요합니다.\r(여유 공간=%ldKB)\r설치할 수 없습니다."},
    {1015,
     "Deleting the Software will free approximately %ldKB on disk.\r(Free Space=%ldKB)\rDelete?",
     "ソフトウェアを削除すると約%ldKBの容量が空きます。\r(空き容量=%ldKB)\r削除しますか？",
     "소프트웨어를 삭제하면 약 %ldKB의 공간이 생깁니다.\r(여유 공간=%ldKB)\r삭제할까요?"},
    {1016, "'%s' file set attributes.", "'%s' ファイルの属性を設定します。",
     "'%s' 파일의 속성을 설정합니다."},
    {1017, "> %s execute...", "> %s 実行中...", "> %s 실행 중..."},
    {1018, "'CONFIG.SYS' editing...", "'CONFIG.SYS' 編集中...", "'CONFIG.SYS' 편집 중..."},
    {1019, "'AUTOEXEC.BAT' editing...", "'AUTOEXEC.BAT' 編集中...", "'AUTOEXEC.BAT' 편집 중..."},
    {1020, "'WIN.INI' editing...", "'WIN.INI' 編集中...", "'WIN.INI' 편집 중..."},
    {1021, "'SYSTEM.INI' editing...", "'SYSTEM.INI' 編集中...", "'SYSTEM.INI' 편집 중..."},
    {1022, "Remove '%s' directory.", "'%s' フォルダを削除します。", "'%s' 폴더를 제거합니다."},
    {1023, "Remove '%s' file.", "'%s' ファイルを削除します。", "'%s' 파일을 제거합니다."},
    {1024, "'CONFIG.SYS' editing...", "'CONFIG.SYS' 編集中...", "'CONFIG.SYS' 편집 중..."},
    {1025, "'AUTOEXEC.BAT' editing...", "'AUTOEXEC.BAT' 編集中...", "'AUTOEXEC.BAT' 편집 중..."},
    {1026, "'WIN.INI' editing...", "'WIN.INI' 編集中...", "'WIN.INI' 편집 중..."},
    {1027, "'SYSTEM.INI' editing...", "'SYSTEM.INI' 編集中...", "'SYSTEM.INI' 편집 중..."},
    {1028, "Windows files was changed.\rIt is necessary to restart the windows.",
     "システムファイルが変更されました。\rMac OSを再起動する必要があります。",
     "Windows 파일이 변경되었습니다.\rWindows를 다시 시작해야 합니다."},
    {1029, "System files was changed.\rIt is necessary to restart the computer.",
     "システムファイルが変更されました。\rコンピュータを再起動する必要があります。",
     "시스템 파일이 변경되었습니다.\r컴퓨터를 다시 시작해야 합니다."},
    {1040, "Installation was successful.\rIt is not necessary to restart the computer.",
     "インストールが完了しました。\rコンピュータを再起動する必要はありません。",
     "설치가 완료되었습니다.\r컴퓨터를 다시 시작할 필요가 없습니다."},
    {1041, "Uninstall completed.", "アンインストールが完了しました。", "제거가 완료되었습니다."},
    {1031, "Cannot find '%s' file.\rPlease refer to '%s' document.",
     "'%s' ファイルが見つかりません。\r'%s' の説明書を参照してください。",
     "'%s' 파일을 찾을 수 없습니다.\r'%s' 문서를 참조하십시오."},
    {1032, "Cannot find '%s' file.\rPlease refer to attached document.",
     "'%s' ファイルが見つかりません。\r添付の説明書を参照してください。",
     "'%s' 파일을 찾을 수 없습니다.\r첨부된 문서를 참조하십시오."},
    {1033, "Directory name is invalid or '%s' directory not exists.\rPlease check Disk.",
     "フォルダ名が無効か、'%s' フォルダがありません。\rディスクを確認してください。",
     "폴더 이름이 잘못되었거나 '%s' 폴더가 없습니다.\r디스크를 확인하십시오."},
    {1034, "%s\\%s registry key open.", "%s\\%s レジストリキーを開きます。",
     "%s\\%s 레지스트리 키를 엽니다."},
    {1035, "registry key close.", "レジストリキーを閉じます。", "레지스트리 키를 닫습니다."},
    {1036, "%s\\%s registry key delete.", "%s\\%s レジストリキーを削除します。",
     "%s\\%s 레지스트리 키를 삭제합니다."},
    {1037, "%s registry key(REZ_DWORD) set value.",
     "%s レジストリキー(REZ_DWORD)に値を設定します。",
     "%s 레지스트리 키(REZ_DWORD) 값을 설정합니다."},
    {1038, "%s registry key(REG_SZ) set value.", "%s レジストリキー(REG_SZ)に値を設定します。",
     "%s 레지스트리 키(REG_SZ) 값을 설정합니다."},
    {1039, "'%s' to '%s' moveing...", "'%s' を '%s' へ移動中...",
     "'%s'을(를) '%s'(으)로 이동 중..."},
    {1042, "Disk", "ディスク", "디스크"},
    {1043, "Folder", "フォルダ", "폴더"},
};

// A 65th text would take the end slot and leave the block without its id 0; a 66th would run into
// the next block and, in the last block, past the array. The total of 195 slots, 3 * 65, is a
// separate constant and has to change together with the block size.
static_assert(std::size(kTexts) == kUnivStrBlock - 1, "every block holds 64 texts and an end slot");

// Constant initialisation sets this before BuildTable runs, so the result of the build is not
// overwritten afterwards. Store only clears it.
bool gBuiltCleanly = true;

// Expects a zero-filled slot. The id is written before the checks, so a text that is refused can
// still be found by its id and reads as empty.
void Store(UNIVSTRITEM& slot, int16_t id, const std::string& bytes, bool ok) {
  slot.id = id;
  // The size is that of the converted bytes, not of the UTF-8 source, where kana and Hangul take
  // three bytes instead of two. The >= keeps a byte for the terminator: 127 bytes fit, with the
  // NUL in msg[127], and 128 are refused.
  if (!ok || bytes.size() >= sizeof slot.msg) {
    gBuiltCleanly = false;
    return;  // an empty text rather than a cut multi-byte character
  }
  memcpy(slot.msg, bytes.data(), bytes.size());
  slot.msg[bytes.size()] = 0;
}

// Lays the blocks out as Japanese, English, Korean, each in the order of kTexts, so the same text
// stands 65 slots further on in the next language. Value initialisation zeroes the table, which
// provides the end slots and the empty texts Store relies on.
std::array<UNIVSTRITEM, kUnivStrSlots> BuildTable() {
  std::array<UNIVSTRITEM, kUnivStrSlots> table{};
  // Added to the neutral id to give the id of each language: 304 is Cancel in Japanese, 404 in
  // English and 804 in Korean. A new neutral id must not equal an existing one plus an offset;
  // 201, for example, is already the English form of 101, and a lookup would stop at the Japanese
  // slot.
  const int offsets[3] = {0, 100, 500};
  for (int block = 0; block < 3; ++block) {
    for (size_t i = 0; i < std::size(kTexts); ++i) {
      const SourceText& t = kTexts[i];
      // The Korean text for 303 is row 6 of block 2, so it goes to slot 2 * 65 + 6 = 136 with id
      // 803.
      UNIVSTRITEM& slot = table[static_cast<size_t>(block * kUnivStrBlock) + i];
      int16_t id = static_cast<int16_t>(t.id + offsets[block]);
      // The English block gets null on purpose, which sends it through the same branch as a
      // missing translation.
      const char* utf8 = block == 0 ? t.ja : block == 2 ? t.ko : nullptr;
      if (utf8 == nullptr) {
        Store(slot, id, t.en, true);
        continue;
      }
      std::string out;
      // The target encoding comes before the source encoding. The block number decides the target,
      // so it has to agree with the choice of t.ja or t.ko above.
      bool ok = ConvertText(utf8, block == 0 ? "CP932" : "EUC-KR", "UTF-8", &out);
      Store(slot, id, out, ok);
    }
    // The end slot of the block keeps id 0 and an empty text.
  }
  return table;
}

// Filled during dynamic initialisation. A static initialiser in another source file may run
// earlier and would then find zeroed slots, so lookups belong after program start.
const std::array<UNIVSTRITEM, kUnivStrSlots> kTable = BuildTable();

}  // namespace

const UNIVSTRITEM* const gUnivStr = kTable.data();

// One flag covers the whole table: it does not tell which text was refused, and it says nothing
// about ids that were looked up and not found.
bool UnivStrBuiltCleanly() {
  return gBuiltCleanly;
}

// The language is chosen by the id alone, with the offset already added. With id 404 the text is
// "Cancel", 6 bytes: n = 7 copies them and adds a NUL, while n = 6 copies them without one and
// also returns 6. A null buffer or an n of zero or less returns 0 and writes nothing.
long KoralLoadString(int id, char* text, long n) {
  if (text == nullptr || n <= 0) return 0;
  // Id 0 matches the first end slot and gives an empty text, the same result as an unknown id.
  for (const UNIVSTRITEM& slot : kTable) {
    if (slot.id != id) continue;
    long len = static_cast<long>(strnlen(slot.msg, sizeof slot.msg));
    // The cut is made by bytes, so a small n can split a two-byte Japanese or Korean character.
    long copy = len < n ? len : n;
    memcpy(text, slot.msg, static_cast<size_t>(copy));
    if (copy < n) text[copy] = 0;
    return copy;
  }
  // Writing one byte is allowed here because n is at least 1 after the check at the top.
  text[0] = 0;
  return 0;
}

// Takes the offset used for the table ids as its language number: 0 for Japanese, 500 for Korean.
// Any other value selects the English sentence.
std::string ChooseFolderHint(int language) {
  // Said when the install folder is refused; not part of the message table,
  // whose slots are fixed.
  const char* utf8 =
      language == 0 ? "「フォルダを選択」でアプリケーションのフォルダを選ぶか、次のディスクに移って"
                      "ください。"
      : language == 500
          ? "「폴더 선택」으로 응용 프로그램 폴더를 고르거나 다음 디스크로 이동하십시오."
          : "Choose the application's folder with \"Choose folder\", or go to the "
            "next disk.";
  // The English sentence is plain ASCII and needs no conversion.
  if (language == 100) return utf8;
  std::string out;
  ConvertText(utf8, LanguageEncoding(language), "UTF-8", &out);
  return out;
}
