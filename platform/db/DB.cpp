#include "platform/db/DB.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/core/Exceptions.h"
#include "platform/core/Published.h"
#include "platform/db/paradox/CodePage.h"
#include "platform/db/paradox/ParadoxValue.h"

namespace {

// The class library's names of the column types, for the type-mismatch message.
const char* TypeNameOf(FieldType type) {
  static constexpr std::pair<FieldType, const char*> kNames[] = {
      {FieldType::Alpha, "String"},    {FieldType::Date, "Date"},
      {FieldType::Short, "Smallint"},  {FieldType::Long, "Integer"},
      {FieldType::Money, "Currency"},  {FieldType::Number, "Float"},
      {FieldType::Logical, "Boolean"}, {FieldType::Memo, "Memo"},
      {FieldType::Blob, "Blob"},       {FieldType::FormattedMemo, "FmtMemo"},
      {FieldType::Ole, "ParadoxOle"},  {FieldType::Graphic, "Graphic"},
      {FieldType::Time, "Time"},       {FieldType::Timestamp, "DateTime"},
      {FieldType::AutoInc, "AutoInc"}, {FieldType::Bcd, "BCD"},
      {FieldType::Bytes, "Bytes"}};
  for (const auto& [t, name] : kNames) {
    if (t == type) return name;
  }
  return "Unknown";
}

std::string Prefixed(const TComponent& component, const std::string& text) {
  return component.Name().empty() ? text : component.Name() + ": " + text;
}

}  // namespace

// --- TDataSet ----------------------------------------------------------------------------

const ClassInfo& TDataSet::StaticClass() {
  static const ClassInfo info = DescribeClass<TDataSet>(
      "TDataSet", &TComponent::StaticClass(), {},
      [](Published<TDataSet>& p) { p.Boolean("Active", &TDataSet::SetActive); });
  return info;
}

TDataSet::TDataSet(TComponent* owner) : TComponent(owner) {}

TDataSet::~TDataSet() {
  for (TField* field : fields_) {
    field->dataSet_ = nullptr;
    field->column_.reset();
  }
  for (TDataSource* source : dataSources_) source->dataSet_ = nullptr;
}

void TDataSet::DatabaseError(const std::string& text) const {
  throw EDatabaseError(Prefixed(*this, text));
}

void TDataSet::CheckActive() const {
  if (!active_) DatabaseError("Cannot perform this operation on a closed dataset");
}

void TDataSet::CheckInactive() const {
  if (active_) DatabaseError("Cannot perform this operation on an open dataset");
}

void TDataSet::SetActive(bool active) {
  if (Loading()) {
    streamedActive_ = active;
    return;
  }
  if (active == active_) return;
  if (active) {
    OpenData();
    active_ = true;
  } else {
    active_ = false;
    for (TField* field : fields_) field->column_.reset();
    CloseData();
  }
}

void TDataSet::Loaded() {
  if (streamedActive_) SetActive(true);
}

void TDataSet::First() {
  CheckActive();
  FirstRow();
}

void TDataSet::Next() {
  CheckActive();
  NextRow();
}

bool TDataSet::Eof() const {
  CheckActive();
  return AtEnd();
}

void TDataSet::BindFields(const std::vector<ColumnInfo>& columns) {
  try {
    for (TField* field : fields_) field->Bind(columns);
  } catch (...) {
    for (TField* field : fields_) field->column_.reset();
    throw;
  }
}

void TDataSet::AddField(TField* field) { fields_.push_back(field); }

void TDataSet::RemoveField(TField* field) {
  fields_.erase(std::remove(fields_.begin(), fields_.end(), field), fields_.end());
}

// --- TField ------------------------------------------------------------------------------

const ClassInfo& TField::StaticClass() {
  static const ClassInfo info =
      DescribeClass<TField>("TField", &TComponent::StaticClass(), {}, [](Published<TField>& p) {
        p.String("FieldName", &TField::SetFieldName).Boolean("ReadOnly", &TField::SetReadOnly);
      });
  return info;
}

TField::TField(TComponent* owner) : TComponent(owner) {}

TField::~TField() {
  if (dataSet_) dataSet_->RemoveField(this);
}

void TField::SetFieldName(const std::string& name) {
  if (dataSet_) dataSet_->CheckInactive();
  fieldName_ = name;
}

void TField::SetDataSet(TDataSet* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_) dataSet_->CheckInactive();
  if (dataSet) dataSet->CheckInactive();
  if (dataSet_) dataSet_->RemoveField(this);
  dataSet_ = dataSet;
  if (dataSet_) dataSet_->AddField(this);
}

void TField::SetParentComponent(TComponent* parent) {
  if (parent && parent->ClassType().InheritsFrom(TDataSet::StaticClass())) {
    SetDataSet(static_cast<TDataSet*>(parent));
  }
}

void TField::Bind(const std::vector<ColumnInfo>& columns) {
  const auto column = std::find_if(columns.begin(), columns.end(), [this](const ColumnInfo& c) {
    return SameText(c.name, fieldName_);
  });
  if (column == columns.end()) dataSet_->DatabaseError("Field '" + fieldName_ + "' not found");
  if (column->descriptor.type != Accepts()) {
    throw EDatabaseError(Prefixed(*this, "Type mismatch for field '" + fieldName_ +
                                             "', expecting: " + TypeName() +
                                             " actual: " + TypeNameOf(column->descriptor.type)));
  }
  CheckWidth(column->descriptor);
  column_ = column->descriptor;
}

std::span<const std::uint8_t> TField::Value() const {
  if (!dataSet_) {
    throw EDatabaseError(Prefixed(*this, "Field '" + fieldName_ + "' has no dataset"));
  }
  dataSet_->CheckActive();
  const std::span<const std::uint8_t> record = dataSet_->CurrentRecord();
  if (record.empty() || !column_) return {};
  return record.subspan(column_->offset, column_->width);
}

std::string TField::AsString() const {
  const std::span<const std::uint8_t> value = Value();
  if (value.empty() || IsBlankValue(column_->type, value)) return {};
  return Text(value, dataSet_->TextCodePage());
}

bool TField::IsNull() const {
  const std::span<const std::uint8_t> value = Value();
  return value.empty() || IsBlankValue(column_->type, value);
}

// --- The typed fields ----------------------------------------------------------------------

const ClassInfo& TStringField::StaticClass() {
  static const ClassInfo info = DescribeClass<TStringField>(
      "TStringField", &TField::StaticClass(), CreatorOf<TStringField>(),
      [](Published<TStringField>& p) { p.Integer("Size", &TStringField::SetSize); });
  return info;
}

void TStringField::SetSize(std::int32_t size) {
  if (DataSet()) DataSet()->CheckInactive();
  size_ = size;
}

void TStringField::CheckWidth(const FieldDescriptor& column) const {
  // Either way: a form designed for other widths than the table's is refused rather than
  // read, so what the form declares bounds every value read and every key set.
  if (column.width != static_cast<std::size_t>(size_)) {
    DataSet()->DatabaseError("Size mismatch for field '" + FieldName() + "', expecting: " +
                             std::to_string(size_) + " actual: " + std::to_string(column.width));
  }
}

std::string TStringField::Text(std::span<const std::uint8_t> value,
                               const CodePage& codePage) const {
  return codePage.ToWindows1252(AlphaBytes(value));
}

const ClassInfo& TIntegerField::StaticClass() {
  static const ClassInfo info("TIntegerField", &TField::StaticClass());
  return info;
}

std::optional<std::int32_t> TIntegerField::Number(std::span<const std::uint8_t> value) const {
  return LongValue(value);
}

std::string TIntegerField::Text(std::span<const std::uint8_t> value, const CodePage&) const {
  const std::optional<std::int32_t> number = Number(value);
  return number ? std::to_string(*number) : std::string();
}

std::int32_t TIntegerField::AsInteger() const {
  const std::span<const std::uint8_t> value = Value();
  return value.empty() ? 0 : Number(value).value_or(0);
}

const ClassInfo& TSmallintField::StaticClass() {
  static const ClassInfo info("TSmallintField", &TIntegerField::StaticClass(),
                              CreatorOf<TSmallintField>());
  return info;
}

std::optional<std::int32_t> TSmallintField::Number(std::span<const std::uint8_t> value) const {
  return ShortValue(value);
}

const ClassInfo& TAutoIncField::StaticClass() {
  static const ClassInfo info("TAutoIncField", &TIntegerField::StaticClass(),
                              CreatorOf<TAutoIncField>());
  return info;
}

const ClassInfo& TFloatField::StaticClass() {
  static const ClassInfo info("TFloatField", &TField::StaticClass(), CreatorOf<TFloatField>());
  return info;
}

double TFloatField::AsFloat() const {
  const std::span<const std::uint8_t> value = Value();
  return value.empty() ? 0 : NumberValue(value).value_or(0);
}

std::string TFloatField::Text(std::span<const std::uint8_t> value, const CodePage&) const {
  char text[32];
  std::snprintf(text, sizeof text, "%.15G", NumberValue(value).value_or(0));
  return text;
}

// --- TDataSource ---------------------------------------------------------------------------

const ClassInfo& TDataSource::StaticClass() {
  static const ClassInfo info = DescribeClass<TDataSource>(
      "TDataSource", &TComponent::StaticClass(), CreatorOf<TDataSource>(),
      [](Published<TDataSource>& p) {
        // A reference to another component of the form, which may come later in the
        // description.
        p.Custom("DataSet", [](TDataSource& source, const FormValue& value, LoadContext&) {
          if (value.kind != FormValue::Kind::Identifier) ThrowInvalidPropertyValue();
          source.streamedDataSet_ = value.text;
        });
      });
  return info;
}

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() { SetDataSet(nullptr); }

void TDataSource::SetDataSet(TDataSet* dataSet) {
  if (dataSet_) {
    auto& sources = dataSet_->dataSources_;
    sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
  }
  dataSet_ = dataSet;
  if (dataSet_) dataSet_->dataSources_.push_back(this);
}

void TDataSource::Loaded() {
  if (streamedDataSet_.empty()) return;
  TComponent* found = Owner() ? Owner()->FindComponent(streamedDataSet_) : nullptr;
  if (!found || !found->ClassType().InheritsFrom(TDataSet::StaticClass())) {
    throw EReadError("Invalid property value: no data set " + streamedDataSet_);
  }
  SetDataSet(static_cast<TDataSet*>(found));
  streamedDataSet_.clear();
}
