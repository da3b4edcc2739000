#include "varda_units/csv_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Makes a reader use the scans every processor has instead of the AVX2 ones
// it picks where the processor has them, so that tests cover both.
struct CSVReaderScans {
  static void UseBaseline(CSVReader& reader) { reader.wideScans_ = false; }
};

namespace {

using Fields = std::vector<std::string>;
using Records = std::vector<Fields>;

Records ReadAll(const std::string& text,
                CSVReader::LastFieldEnd end = CSVReader::LastFieldEnd::kTrim) {
  CSVReader reader(text.data(), text.size(), end);
  Records records;
  Fields fields;
  while (reader.Read(fields) == 0) {
    records.push_back(fields);
    if (records.size() > 1000) break;  // a reader that never ends fails below
  }
  return records;
}

std::string Show(const Records& records) {
  std::string s;
  for (const Fields& r : records) {
    s += "[";
    for (size_t i = 0; i < r.size(); ++i) {
      if (i > 0) s += "|";
      for (const char c : r[i]) {
        if (c == '\r') {
          s += "<CR>";
        } else if (c == '\n') {
          s += "<LF>";
        } else {
          s += c;
        }
      }
    }
    s += "]";
  }
  return s;
}

struct RecordCase {
  const char* text;
  Records want;
};

// One record each: the physical lines and the fields they give.
const RecordCase kOneRecord[] = {
    {"a,b,c", {{"a", "b", "c"}}},
    {"a,,c", {{"a", "", "c"}}},
    {"a,b,", {{"a", "b", ""}}},
    {"\"x,y\",z", {{"x,y", "z"}}},
    {"\"He said \"\"hi\"\"\",x", {{"He said \"hi\"", "x"}}},
    {"\"one\ntwo\",x", {{"one\rtwo", "x"}}},
    {"abcd\"e\"", {{"abcd\"e"}}},
    {"ab\"c\nd\",x", {{"abc\rd", "x"}}},
    {"\"a\"\"\"\"b\"", {{"a\"b"}}},
    // A quote at index 3 that neither starts nor ends a field stays.
    {"abc\"d,e", {{"abc\"d,e"}}},
    // The same quote right after a separator is dropped but still opens quotes.
    {"abc,\"d,e", {{"abc", "d,e"}}},
    // A quoted value open at the end of the data ends there.
    {"\"open,x", {{"open,x"}}},
    // Line breaks inside quotes, of every kind, become one CR each.
    {"\"a\r\nb\rc\nd\",e", {{"a\rb\rc\rd", "e"}}},
    // An empty line inside quotes stays part of the value.
    {"\"a\n\nb\"", {{"a\r\rb"}}},
};

TEST(CSVReader, RecordsOfTheTable) {
  for (size_t i = 0; i < std::size(kOneRecord); ++i) {
    const RecordCase& c = kOneRecord[i];
    EXPECT_EQ(Show(ReadAll(c.text)), Show(c.want)) << "row " << i << ": " << c.text;
  }
}

struct TextCase {
  std::string text;
  Records merge;  // the merge plug-in's reader
  Records tag;    // the tag plug-in's reader: a last CR or LF stays
};

TEST(CSVReader, WholeTexts) {
  const TextCase cases[] = {
      {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}, {{"a", "b"}, {"c", "d"}}},
      {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}, {{"a", "b"}, {"c", "d"}}},
      {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}, {{"a", "b"}, {"c", "d\n"}}},
      {"a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}, {{"a", "b"}, {"c", "d\r"}}},
      // An empty line ends the reading; LF CR makes one.
      {"a\n\nb\n", {{"a"}}, {{"a"}}},
      {"a\n\rb\n", {{"a"}}, {{"a"}}},
      // A lone line end at the very end of the data is a line of its own.
      {"a\n\n", {{"a"}, {""}}, {{"a"}, {"\n"}}},
      // A quoted value open at the end: the CR added for the line break goes.
      {"\"a\n", {{"a"}}, {{"a\n\r"}}},
      {"x\n\"a,b\nc", {{"x"}, {"a,b\rc"}}, {{"x"}, {"a,b\rc\r"}}},
      {std::string("a\0b,c\n", 6),
       {{std::string("a\0b", 3), "c"}},
       {{std::string("a\0b", 3), "c\n"}}},
      {"", {}, {}},
      {"\n", {{""}}, {{"\n"}}},
      {"\"", {{""}}, {{"\r"}}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const TextCase& c = cases[i];
    EXPECT_EQ(Show(ReadAll(c.text)), Show(c.merge)) << "row " << i << " (merge)";
    EXPECT_EQ(Show(ReadAll(c.text, CSVReader::LastFieldEnd::kKeep)), Show(c.tag))
        << "row " << i << " (tag)";
  }
}

TEST(CSVReader, GetNextLineSplitsPhysicalLines) {
  const std::string text = "ab\r\ncd\ref\n\rgh\n";
  CSVReader reader(text.data(), text.size());
  std::string line = "unchanged";
  const std::vector<std::pair<int, std::string>> want = {
      {2, "ab"}, {2, "cd"}, {2, "ef"}, {0, ""}, {3, "gh\n"}};
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(reader.GetNextLine(line), want[i].first) << "line " << i;
    EXPECT_EQ(line, want[i].second) << "line " << i;
  }
  line = "kept";
  EXPECT_EQ(reader.GetNextLine(line), -1);
  EXPECT_EQ(line, "kept");
  EXPECT_EQ(reader.position(), text.size());
}

TEST(CSVReader, ParseFetchesContinuationLinesIntoTheSameString) {
  const std::string text = "\"a\nb\",c\nnext";
  CSVReader reader(text.data(), text.size());
  std::string line;
  ASSERT_EQ(reader.GetNextLine(line), 2);
  Fields fields = {"before"};
  EXPECT_EQ(reader.Parse(line, fields), 0);
  EXPECT_EQ(fields, (Fields{"before", "a\rb", "c"}));
  EXPECT_EQ(line, "b\",c");
  ASSERT_EQ(reader.GetNextLine(line), 4);
  EXPECT_EQ(line, "next");
}

TEST(CSVReader, NullDataAndZeroLengthReadNothing) {
  Fields fields = {"x"};
  CSVReader none(nullptr, 10);
  EXPECT_EQ(none.Read(fields), -1);
  EXPECT_TRUE(fields.empty());
  const char byte = 'a';
  CSVReader empty(&byte, 0);
  std::string line;
  EXPECT_EQ(empty.GetNextLine(line), -1);
}

TEST(CSVReader, NeverReadsPastTheGivenLength) {
  // The bytes after the length would change the record if they were read.
  const std::string buffer = "\"a,b\"\"c\nd\"";
  for (size_t len = 0; len <= buffer.size(); ++len) {
    const std::string exact = buffer.substr(0, len);
    // A copy of exactly len bytes on the heap, so that the sanitizers see a
    // read past it.
    std::vector<char> bytes(exact.begin(), exact.end());
    CSVReader reader(bytes.data(), bytes.size());
    Fields fields;
    int guard = 0;
    while (reader.Read(fields) == 0 && ++guard < 100) {
    }
    EXPECT_LT(guard, 100) << "length " << len;
  }
}

TEST(CSVReader, LongLinesAndManyRecords) {
  std::string big(3 * 1024 * 1024, 'x');
  big[1000] = ',';
  std::string text = big + "\r\n\"" + std::string(1024 * 1024, 'q') + "\n\n\"\"\",z";
  const Records got = ReadAll(text);
  ASSERT_EQ(got.size(), 2u);
  ASSERT_EQ(got[0].size(), 2u);
  EXPECT_EQ(got[0][0].size(), 1000u);
  EXPECT_EQ(got[0][1].size(), big.size() - 1001);
  ASSERT_EQ(got[1].size(), 2u);
  EXPECT_EQ(got[1][0], std::string(1024 * 1024, 'q') + "\r\r\"");
  EXPECT_EQ(got[1][1], "z");
}

// The reading rules stated byte by byte, as simply as they can be: the reader's
// scans must give exactly what this gives, on any bytes.
class ModelReader {
 public:
  ModelReader(std::string text, CSVReader::LastFieldEnd end) : text_(std::move(text)), end_(end) {}

  bool nextLine(std::string& line) {
    if (at_ >= text_.size()) return false;
    size_t q = at_;
    while (q < text_.size() && text_[q] != '\r' && text_[q] != '\n') ++q;
    if (q + 1 >= text_.size()) {
      line = text_.substr(at_);
      at_ = text_.size();
      return true;
    }
    line = text_.substr(at_, q - at_);
    at_ = q + 1;
    if (text_[q] == '\r' && text_[at_] == '\n') ++at_;
    return true;
  }

  // One record: false where Read gives -1.
  bool read(Fields& fields) {
    fields.clear();
    std::string line;
    if (!nextLine(line) || line.empty()) return false;
    parse(line, fields, true);
    return true;
  }

  // Fields appended to fields; the last line walked is left in line.
  void parse(std::string& line, Fields& fields, bool collapse) {
    fields.emplace_back();
    bool inQuotes = false;
    for (;;) {
      const size_t n = line.size();
      for (size_t i = 0; i < n; ++i) {
        const char c = line[i];
        std::string& field = fields.back();
        const auto addQuote = [&] {
          if (!collapse || field.empty() || field.back() != '"') field += '"';
        };
        if (c == '"') {
          if (inQuotes && i + 1 < n && line[i + 1] == '"') {
            addQuote();
            ++i;
            continue;
          }
          inQuotes = !inQuotes;
          if (i >= 3 && line[i - 1] != ',' && i + 1 < n && line[i + 1] != ',') addQuote();
        } else if (c == ',' && !inQuotes) {
          fields.emplace_back();
        } else {
          field += c;
        }
      }
      if (!inQuotes) break;
      fields.back() += '\r';
      if (!nextLine(line)) break;
    }
    std::string& last = fields.back();
    if (end_ == CSVReader::LastFieldEnd::kTrim && !last.empty()) {
      if (last.back() == '\r') last.pop_back();
      if (!last.empty() && last.back() == '\n') last.pop_back();
    }
  }

  size_t position() const { return at_; }

 private:
  std::string text_;
  size_t at_ = 0;
  CSVReader::LastFieldEnd end_;
};

// Random texts over the bytes the rules look at, long enough to cross the
// scans' blocks, read by both forms of the reader and by the model.
TEST(CSVReader, AgreesWithTheByteByByteRulesOnRandomTexts) {
  const char kAlphabet[] = {'a', 'b', ',', ',', '"', '"', '"', '\r', '\n', '\x83', '\0', ' '};
  uint32_t seed = 2024;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int round = 0; round < 3000; ++round) {
    std::string text(next() % (round % 10 == 0 ? 400 : 90), '\0');
    for (char& c : text) c = kAlphabet[next() % sizeof kAlphabet];
    for (const auto end : {CSVReader::LastFieldEnd::kTrim, CSVReader::LastFieldEnd::kKeep}) {
      const std::vector<char> bytes(text.begin(), text.end());
      CSVReader reader(bytes.data(), bytes.size(), end);
      ModelReader model(text, end);
      Fields got = {"stale"}, want;
      for (int record = 0;; ++record) {
        const bool more = model.read(want);
        ASSERT_EQ(reader.Read(got) == 0, more) << Show({{text}}) << " record " << record;
        ASSERT_EQ(Show({got}), Show({want})) << Show({{text}}) << " record " << record;
        ASSERT_EQ(reader.position(), model.position()) << Show({{text}});
        if (!more && model.position() >= text.size()) break;
      }
    }
    // Line by line, with Parse fetching what an open quote needs.
    const std::vector<char> bytes(text.begin(), text.end());
    CSVReader reader(bytes.data(), bytes.size());
    ModelReader model(text, CSVReader::LastFieldEnd::kTrim);
    std::string line, modelLine;
    Fields got = {"kept"}, want = {"kept"};
    while (model.nextLine(modelLine)) {
      ASSERT_GE(reader.GetNextLine(line), 0);
      ASSERT_EQ(line, modelLine);
      reader.Parse(line, got);
      model.parse(modelLine, want, false);
      ASSERT_EQ(Show({got}), Show({want})) << Show({{text}});
      ASSERT_EQ(line, modelLine) << Show({{text}});
    }
    EXPECT_EQ(reader.GetNextLine(line), -1);
  }
}

// Texts built of pieces, so that plain runs, quoted values with doubled
// quotes and line breaks, and fields longer than the 64-byte blocks fall
// across the blocks' edges at every offset. Both forms of the scans are
// compared with the model, Read mixed with GetNextLine.
TEST(CSVReader, BothScansAgreeWithTheRulesAcrossBlockEdges) {
  const std::string kPieces[] = {"a",
                                 "bcdefgh",
                                 "ijklmnopqrstuvwxyz0123456789",
                                 ",",
                                 ",",
                                 "\"",
                                 "\"\"",
                                 "\r\n",
                                 "\n",
                                 "\r",
                                 "\"x\r\ny\"",
                                 "\"p,q\"",
                                 "\"said \"\"hi\"\" twice\"",
                                 "\x83\x65"};
  uint32_t seed = 7;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const size_t pieces = next() % (round % 8 == 0 ? 60 : 25);
    for (size_t i = 0; i < pieces; ++i) text += kPieces[next() % std::size(kPieces)];
    // Now and then a line end before the data's last byte, or as it.
    if (round % 5 == 0) text += round % 10 == 0 ? "\r\n" : "\n";
    for (const bool baseline : {false, true}) {
      const std::vector<char> bytes(text.begin(), text.end());
      CSVReader reader(bytes.data(), bytes.size());
      if (baseline) CSVReaderScans::UseBaseline(reader);
      ModelReader model(text, CSVReader::LastFieldEnd::kTrim);
      Fields got = {"stale"}, want;
      std::string line, modelLine;
      for (int step = 0; step < 1000; ++step) {
        if (next() % 4 == 0) {
          const bool more = model.nextLine(modelLine);
          ASSERT_EQ(reader.GetNextLine(line) >= 0, more) << Show({{text}});
          if (more) {
            ASSERT_EQ(line, modelLine) << Show({{text}});
          }
        } else {
          const bool more = model.read(want);
          ASSERT_EQ(reader.Read(got) == 0, more) << Show({{text}}) << " baseline " << baseline;
          ASSERT_EQ(Show({got}), Show({want})) << Show({{text}}) << " baseline " << baseline;
        }
        ASSERT_EQ(reader.position(), model.position()) << Show({{text}});
        if (model.position() >= text.size()) break;
      }
    }
  }
}

// Lines of some 100 bytes up to ones across many blocks, and quotes now and
// then or everywhere, read by Read, GetNextLine and Parse called in a random
// mix, with both forms of the scans and both ends of a last field, against
// the model.
TEST(CSVReader, MixedCallsAgreeWithTheRulesOnLongLines) {
  struct Profile {
    unsigned lineEnds, quotes, separators;  // how many of every 1000 bytes
    unsigned maxLength;
  };
  const Profile kProfiles[] = {
      {10, 40, 60, 700},    // lines of some 100 bytes, now and then a quoted value
      {2, 12, 20, 2500},    // lines across many blocks
      {40, 150, 100, 300},  // quotes everywhere
  };
  uint32_t seed = 77;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  for (size_t p = 0; p < std::size(kProfiles); ++p) {
    const Profile& profile = kProfiles[p];
    for (int round = 0; round < 300; ++round) {
      std::string text(next() % profile.maxLength, '\0');
      for (char& c : text) {
        const unsigned r = next() % 1000;
        if (r < profile.lineEnds) {
          c = r % 2 == 0 ? '\r' : '\n';
        } else if (r < profile.lineEnds + profile.quotes) {
          c = '"';
        } else if (r < profile.lineEnds + profile.quotes + profile.separators) {
          c = ',';
        } else {
          c = r % 50 == 0 ? '\x83' : static_cast<char>('a' + r % 26);
        }
      }
      for (const auto end : {CSVReader::LastFieldEnd::kTrim, CSVReader::LastFieldEnd::kKeep}) {
        for (const bool baseline : {false, true}) {
          const std::vector<char> bytes(text.begin(), text.end());
          CSVReader reader(bytes.data(), bytes.size(), end);
          if (baseline) CSVReaderScans::UseBaseline(reader);
          ModelReader model(text, end);
          Fields got = {"stale"}, want;
          std::string line, modelLine;
          for (int call = 0; call < 10000 && model.position() < text.size(); ++call) {
            const unsigned kind = next() % 4;
            const std::string where = "profile " + std::to_string(p) + " round " +
                                      std::to_string(round) + " call " + std::to_string(call) +
                                      " baseline " + std::to_string(baseline);
            if (kind < 2) {
              const bool more = model.read(want);
              ASSERT_EQ(reader.Read(got) == 0, more) << where;
              ASSERT_EQ(Show({got}), Show({want})) << where;
            } else {
              ASSERT_TRUE(model.nextLine(modelLine)) << where;
              ASSERT_EQ(reader.GetNextLine(line), static_cast<int>(modelLine.size())) << where;
              ASSERT_EQ(line, modelLine) << where;
              if (kind == 3) {
                Fields parsed = {"kept"}, modelParsed = {"kept"};
                reader.Parse(line, parsed);
                model.parse(modelLine, modelParsed, false);
                ASSERT_EQ(Show({parsed}), Show({modelParsed})) << where;
                ASSERT_EQ(line, modelLine) << where;
              }
            }
            ASSERT_EQ(reader.position(), model.position()) << where;
          }
        }
      }
    }
  }
}

}  // namespace
