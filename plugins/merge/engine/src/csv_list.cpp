/*
 * Holds a CSV file in memory as titles, column widths and records in file order. The bytes from
 * GetCSV go to ReadBuffer, which ends them at the first NUL, and then to CreateListFromCSV, which
 * replaces the whole list. Values are converted to UTF-8 on the way in, while titles keep the
 * file's encoding. records_ owns the records; first_, next and current_ only point to them.
 * readStop_ holds a line number once data of the file was left out or cut, so that a later save
 * can take this into account.
 */
#include "merge_engine/csv_list.h"

#include <cstring>
#include <new>

#include "varda_units/csv_reader.h"

namespace varda {

namespace {

// Line ends as the reader counts them: CR LF, a lone CR, a lone LF.
size_t LineEnds(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++n;
    } else if (text[i] == '\r') {
      ++n;
      // CR LF is one line end: the LF is stepped over so that it is not counted again.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return n;
}

// The physical lines of text; 0 when it holds nothing but line ends (blank
// lines at the end lose no data).
size_t LinesOf(std::string_view text) {
  if (text.find_first_not_of("\r\n") == std::string_view::npos) return 0;
  const size_t ends = LineEnds(text);
  // A last line without a line end still counts: "a\nb" and "a\nb\n" both give 2.
  return ends + (text.back() != '\r' && text.back() != '\n' ? 1 : 0);
}

// Line numbers of offsets that only grow, counted once over the text.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  int32_t LineAt(size_t offset) {
    // Only the stretch since the previous call is counted. A smaller offset than before would make
    // the subtraction wrap round.
    ends_ += LineEnds(text_.substr(counted_, offset - counted_));
    counted_ = offset;
    return static_cast<int32_t>(ends_ + 1);
  }

 private:
  std::string_view text_;
  size_t counted_ = 0;
  size_t ends_ = 0;
};

}  // namespace

std::string DetectLineEnd(std::string_view data) {
  const size_t i = data.find_first_of("\r\n");
  if (i == std::string_view::npos) return {};
  std::string end(1, data[i]);
  if (i + 1 < data.size() && data[i + 1] == '\n' && i + 1 != data.size() - 1) end += '\n';
  return end;
}

CCSVList::CCSVList(CSVListServices services) : services_(std::move(services)) {
  Initialize();
}

CCSVList::~CCSVList() {
  Destroy();
}

void CCSVList::Initialize() {
  path_.clear();
  count_ = 0;
  columns_ = 0;
  findMode_ = 0;
  dirty_ = false;
  current_ = nullptr;
  first_ = nullptr;
  titles_.clear();
  widths_.clear();
  records_.clear();
  lineEnd_.clear();
}

// Leaves path_, lineEnd_ and dirty_ alone: Open sets path_ and ReadBuffer sets lineEnd_ before
// this runs. The raw pointers must be cleared along with records_, or they would dangle.
void CCSVList::Destroy() {
  titles_.clear();
  widths_.clear();
  records_.clear();
  first_ = nullptr;
  current_ = nullptr;
  count_ = 0;
  columns_ = 0;
}

bool CCSVList::GetFile(const char* filter) {
  if (!services_.getFile) return false;
  std::optional<std::string> chosen = services_.getFile(path_, filter);
  // A cancelled choice keeps the earlier path.
  if (!chosen) return false;
  path_ = std::move(*chosen);
  return true;
}

void CCSVList::Warn(int number, const std::vector<std::string>& arguments) {
  if (services_.warn) {
    services_.warn(number, arguments);
  } else if (services_.message) {
    // Without a warn service only the message number gets through; the arguments are dropped.
    services_.message(number, nullptr);
  }
}

void CCSVList::ReadBuffer(const std::string& data) {
  const size_t length = std::strlen(data.c_str());  // the data ends at a NUL
  lineEnd_ = DetectLineEnd(std::string_view(data.data(), length));
  readPath_ = path_;
  CreateListFromCSV(data.data(), length);
  if (length < data.size() && readStop_ == 0) {
    const std::string_view all(data);
    readStop_ = static_cast<int32_t>(LineEnds(all.substr(0, length)) + 1);
    // The rest of the NUL's line counts as one line not read.
    const size_t after = LinesOf(all.substr(length));
    Warn(kMsgNulEnds, {std::to_string(readStop_), std::to_string(after == 0 ? 1 : after)});
  }
}

// True means that a file was chosen; if its data cannot be had, the list is left empty.
bool CCSVList::Open() {
  if (!GetFile(".csv")) return false;
  Destroy();
  if (std::optional<std::string> data = GetCSV(path_, services_)) ReadBuffer(*data);
  return true;
}

bool CCSVList::Open(const std::string& path) {
  path_ = path;
  Destroy();
  if (std::optional<std::string> data = GetCSV(path_, services_)) ReadBuffer(*data);
  dirty_ = false;
  return true;
}

namespace {

// Cuts a platform-encoded value to at most kMaxValueBytes, never between the
// two bytes of a Shift-JIS character.
void CutValue(std::string& value) {
  size_t end = 0;
  while (end < value.size()) {
    const auto b = static_cast<unsigned char>(value[end]);
    const size_t width = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC) ? 2 : 1;
    // A two-byte character that has only one byte of room left is dropped whole, so the result can
    // be one byte below the limit.
    if (end + width > kMaxValueBytes) break;
    end += width;
  }
  // The caller passes only values longer than kMaxValueBytes, so this shortens and never pads.
  value.resize(end);
}

}  // namespace

// Returns 0 in every case: callers learn of problems through the message services and readStop_,
// and the records read before a problem stay in the list.
int CCSVList::CreateListFromCSV(const char* data, size_t length) {
  // A list is filled once; reading again starts from nothing, never appends.
  Destroy();
  readStop_ = 0;
  int error = 0;
  std::vector<std::string> arguments;
  const std::string_view text(data != nullptr ? data : "", data != nullptr ? length : 0);
  LineCounter lines(text);
  std::string cut;  // "RECORD (COLUMN)" of the first value cut
  try {
    CSVReader reader(data, static_cast<unsigned long>(length));
    std::vector<std::string> fields;
    if (reader.Read(fields) != 0) {
      error = kMsgNoFirstRow;
    } else {
      for (const std::string& f : fields) {
        // The first empty title ends the columns: "A,B,,D" gives two titles and a warning that
        // names column 3, while "A,B,," gives two titles and no warning.
        if (f.empty()) break;
        titles_.push_back(f);
      }
      columns_ = static_cast<int32_t>(titles_.size());
      widths_.assign(titles_.size(), kDefaultColumnWidth);
      // Spreadsheets end rows with empty fields (trailing commas); an empty
      // title only loses data when a titled column or a value lies past it.
      const size_t titleFields = fields.size();
      for (size_t k = titles_.size(); k < fields.size(); ++k) {
        if (fields[k].empty()) continue;
        readStop_ = 1;
        Warn(kMsgUntitledColumns, {std::to_string(titles_.size() + 1)});
        break;
      }
      AIQVEditCSVRecord* last = nullptr;
      // start is the offset of the row about to be read, taken before Read moves on, so that
      // messages can name the row's first line.
      size_t start = reader.position();
      while (reader.Read(fields) == 0) {
        size_t used = fields.size();
        while (used > titles_.size() && fields[used - 1].empty()) --used;
        // With two titles, "1,2,," is accepted, since its empty tail was taken off above, but
        // "1,2,x" ends the reading and the row is not added.
        if (used > titles_.size()) {
          const int32_t line = lines.LineAt(start);
          const std::string notRead = std::to_string(LinesOf(text.substr(start)));
          readStop_ = readStop_ != 0 ? readStop_ : line;
          if (titleFields > titles_.size()) {
            // The search ends inside the row, because the last used field is not empty. For titles
            // "A,B,," and the row "1,2,,x" the message names column 4 as the value's and column 3
            // as the first without a title.
            size_t column = titles_.size();
            while (fields[column].empty()) ++column;
            error = kMsgUntitledValue;
            arguments = {std::to_string(line), std::to_string(column + 1),
                         std::to_string(titles_.size() + 1), notRead};
          } else {
            error = kMsgTooManyValues;
            arguments = {std::to_string(line), std::to_string(titles_.size()), notRead};
          }
          break;
        }
        auto record = std::make_unique<AIQVEditCSVRecord>();
        // The index equals the position in records_, which Select and at depend on.
        record->index = count_;
        record->values.resize(titles_.size());
        for (size_t k = 0; k < used; ++k) {
          // Empty fields, like those missing from a short row, stay without a value, and GetData
          // returns null for them.
          if (fields[k].empty()) continue;
          if (fields[k].size() > kMaxValueBytes) {
            CutValue(fields[k]);
            // A save over the file would lose the cut bytes: it asks first.
            if (readStop_ == 0) readStop_ = lines.LineAt(start);
            if (cut.empty())
              cut =
                  std::to_string(count_ + 1) + " (" + (k < titles_.size() ? titles_[k] : "") + ")";
          }
          // Conversion comes after the cut, so the limit counts bytes of the file's encoding and
          // the UTF-8 text may be longer.
          record->values[k] = services_.platformToUtf8(fields[k]);
        }
        // The address is taken before the move; it stays valid when records_ grows, because only
        // the owning pointers are moved.
        AIQVEditCSVRecord* raw = record.get();
        records_.push_back(std::move(record));
        (last ? last->next : first_) = raw;
        last = raw;
        ++count_;
        start = reader.position();
      }
      // An empty line ends the data; what follows it is not read.
      if (error == 0 && start < text.size()) {
        const size_t notRead = LinesOf(text.substr(reader.position()));
        // Blank lines alone after the data lose nothing and raise no message.
        if (notRead > 0) {
          const int32_t line = lines.LineAt(start);
          readStop_ = readStop_ != 0 ? readStop_ : line;
          error = kMsgEmptyLineEnds;
          arguments = {std::to_string(line), std::to_string(notRead)};
        }
      }
    }
  } catch (const std::bad_alloc&) {
    error = kMsgNoMemory;
    // Clearing the arguments sends this error through the plain message below instead of Warn.
    arguments.clear();
    readStop_ = readStop_ != 0 ? readStop_ : 1;
  }
  if (error != 0) {
    if (arguments.empty()) {
      if (services_.message) services_.message(error, nullptr);
    } else {
      Warn(error, arguments);
    }
  }
  // Only the first cut value is named, and this message can follow another one for the same file.
  if (!cut.empty() && services_.message) services_.message(kMsgValueCut, cut.c_str());
  return 0;
}

const char* CCSVList::GetTitle(int32_t column) const {
  if (column < 0 || column >= columns_) return nullptr;
  return titles_[static_cast<size_t>(column)].c_str();
}

int32_t CCSVList::Find(std::string_view title) const {
  for (size_t i = 0; i < titles_.size(); ++i) {
    // Titles are compared byte for byte; of two equal titles the first column is found.
    if (titles_[i] == title) return static_cast<int32_t>(i);
  }
  return -1;
}

AIQVEditCSVRecord* CCSVList::at(int32_t row) const {
  if (row < 0 || row >= count_) return nullptr;
  return records_[static_cast<size_t>(row)].get();
}

void CCSVList::Select(int32_t id) {
  // In a filled list an id out of range clears the selection, since at returns null.
  if (records_.empty()) return;
  // Records keep their file order, so a record's index is its position.
  current_ = at(id);
}

const char* CCSVList::GetData(int32_t row, int32_t column) const {
  const AIQVEditCSVRecord* r = at(row);
  if (r == nullptr || column < 0 || column >= columns_) return nullptr;
  const std::optional<std::string>& v = r->values[static_cast<size_t>(column)];
  // Null stands for a cell out of range and for one without a value. The pointer holds until the
  // value is set again or the list is refilled.
  return v ? v->c_str() : nullptr;
}

void CCSVList::SetData(int32_t row, int32_t column, const char* text) {
  AIQVEditCSVRecord* r = at(row);
  if (r == nullptr || column < 0 || column >= columns_) return;
  std::optional<std::string>& v = r->values[static_cast<size_t>(column)];
  if (text != nullptr && text[0] != '\0') {
    // The text comes in the platform's encoding, whereas GetData returns UTF-8, so a result of
    // GetData must not be passed back here unconverted.
    v = services_.platformToUtf8(text);
  } else {
    // Null and empty text both store an empty string, so GetData then returns "" and not null.
    v = std::string();
  }
  dirty_ = true;
}

int32_t CCSVList::GetWidth(int32_t column) const {
  if (column < 0 || column >= columns_) return 0;
  return widths_[static_cast<size_t>(column)];
}

void CCSVList::SetWidth(int32_t column, int32_t width) {
  if (column < 0 || column >= columns_) return;
  widths_[static_cast<size_t>(column)] = width;
}

int32_t CCSVList::GetWidth() const {
  int32_t sum = 0;
  for (int32_t w : widths_) sum += w;
  return sum;
}

int32_t CCSVList::GetFindCount() const {
  int32_t n = 0;
  // Walks the next chain from first_, so a record missing from the chain would not be counted.
  for (const AIQVEditCSVRecord* r = first_; r; r = r->next) n += r->found == 1 ? 1 : 0;
  return n;
}

}  // namespace varda
