#include "merge_engine/record_values.h"

#include "merge_engine/write_back.h"
#include "varda_units/text_convert.h"

namespace varda {

std::optional<std::string> RecordValue(const CCSVList& list, const AIQVEditCSVRecord* record,
                                       std::string_view column) {
  if (record == nullptr) return std::nullopt;
  const int32_t c = list.Find(column);
  if (c < 0 || static_cast<size_t>(c) >= record->values.size()) return std::nullopt;
  const std::optional<std::string>& v = record->values[static_cast<size_t>(c)];
  if (!v) return std::string();
  std::string decoded;
  ConvertXMLCtrl(v->c_str(), decoded);
  return decoded;
}

ColumnValueLookup RecordValueLookup(const CCSVList& list, const AIQVEditCSVRecord* record) {
  return [&list, record](std::string_view column) { return RecordValue(list, record, column); };
}

std::string DataFolderOf(const std::string& dataFilePath) {
  const size_t slash = dataFilePath.rfind('/');
  if (slash == std::string::npos) return {};
  return dataFilePath.substr(0, slash == 0 ? 1 : slash);
}

std::optional<int32_t> WriteBackToList(CCSVList& list, std::string_view templateText,
                                       std::string_view presentText, std::string_view tagID) {
  // A template this long may be the first kTemplateTextMax bytes of a longer
  // text: its suffix would be measured short and the value taken too long.
  if (templateText.size() >= kTemplateTextMax) return std::nullopt;
  const std::optional<WriteBackField> field = WriteBackFieldOf(templateText);
  if (!field) return std::nullopt;
  const std::optional<int32_t> id = ParseTagID(tagID);
  if (!id) return std::nullopt;
  const int32_t column = list.Find(field->column);
  if (column < 0) return std::nullopt;
  const char* old = list.GetData(*id, column);
  if (old == nullptr || old[0] == '\0') return std::nullopt;  // empty values are never filled
  const std::optional<std::string> value = WriteBackValue(*field, presentText);
  if (!value) return std::nullopt;
  // What composition put in the frame is the value with its entities decoded
  // ("A&amp;B" shows as "A&B"): a frame that still shows it was not edited.
  std::string shown;
  ConvertXMLCtrl(old, shown);
  if (*value == UTF8toSJIS(shown.c_str()) || *value == UTF8toSJIS(old)) return std::nullopt;
  list.SetData(*id, column, value->c_str());
  return id;
}

}  // namespace varda
