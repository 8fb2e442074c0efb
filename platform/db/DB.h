#pragma once
// The data-access components: the data set base with its field components and data sources.
// A field component names its column by FieldName; the data set binds it to that column when
// it opens and reads its value from the current row. Portable: no Windows call.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/db/paradox/ParadoxTable.h"

class TField;
class TDataSource;

class TDataSet : public TComponent {
  QUASAL_CLASS(TDataSet)
 public:
  explicit TDataSet(TComponent* owner);
  ~TDataSet() override;

  // Reading tells whether the data set is open; setting opens or closes it. A stored value is
  // applied once the whole description has been read.
  bool Active() const { return active_; }
  void SetActive(bool active);
  void Open() { SetActive(true); }
  void Close() { SetActive(false); }

  // The moves and the end test; each needs an open data set. Past the last row the last row
  // stays current and Eof() is true; an empty data set is at its end at once.
  void First();
  void Next();
  bool Eof() const;

  // The field components that belong to this data set, in the order they were given to it.
  const std::vector<TField*>& Fields() const { return fields_; }

  // "<Name>: <text>" (the text alone when the component has no name), as EDatabaseError.
  [[noreturn]] void DatabaseError(const std::string& text) const;
  void CheckActive() const;    // "Cannot perform this operation on a closed dataset"
  void CheckInactive() const;  // "Cannot perform this operation on an open dataset"

 protected:
  // Opens the data and makes its first row current; afterwards every field component is bound.
  // Throws and leaves everything closed on failure.
  virtual void OpenData() = 0;
  virtual void CloseData() = 0;
  virtual void FirstRow() = 0;
  virtual void NextRow() = 0;
  virtual bool AtEnd() const = 0;

  // For the field components of an open data set: the current row's bytes (empty when there is
  // none) and the code page of its texts.
  virtual std::span<const std::uint8_t> CurrentRecord() const = 0;
  virtual const CodePage& TextCodePage() const = 0;

  // Binds every field component to the column of its name; throws "Field 'X' not found", the
  // field's type mismatch or its size mismatch, naming the column.
  void BindFields(const std::vector<ColumnInfo>& columns);

  void Loaded() override;

 private:
  friend class TField;
  friend class TDataSource;
  void AddField(TField* field);
  void RemoveField(TField* field);

  bool active_ = false;
  bool streamedActive_ = false;
  std::vector<TField*> fields_;
  std::vector<TDataSource*> dataSources_;
};

// A column of the current row, by name. Belongs to the data set under which a description
// nests it (or that SetDataSet gives it); its owner (the form) frees it.
class TField : public TComponent {
  QUASAL_CLASS(TField)
 public:
  explicit TField(TComponent* owner);
  ~TField() override;

  const std::string& FieldName() const { return fieldName_; }
  void SetFieldName(const std::string& name);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  TDataSet* DataSet() const { return dataSet_; }
  // Only while both the old and the new data set are closed.
  void SetDataSet(TDataSet* dataSet);
  void SetParentComponent(TComponent* parent) override;

  // The current row's value as text: the empty text for a blank value. Needs an open data set.
  std::string AsString() const;
  // Whether the current row's value is blank (null); true when there is no current row.
  bool IsNull() const;

 protected:
  // The column type this class reads and the class library's name for it.
  virtual FieldType Accepts() const = 0;
  virtual const char* TypeName() const = 0;
  virtual std::string Text(std::span<const std::uint8_t> value, const CodePage& codePage) const = 0;
  // Refuses a column whose width this class does not take (the binding then fails); the
  // classes of fixed-size columns take any.
  virtual void CheckWidth(const FieldDescriptor& /*column*/) const {}
  // The current row's bytes of this column; empty for no current row.
  std::span<const std::uint8_t> Value() const;

 private:
  friend class TDataSet;
  void Bind(const std::vector<ColumnInfo>& columns);

  std::string fieldName_;
  bool readOnly_ = false;
  TDataSet* dataSet_ = nullptr;
  std::optional<FieldDescriptor> column_;
};

// An alpha column, as a Windows-1252 text of at most Size characters.
class TStringField : public TField {
  QUASAL_CLASS(TStringField)
 public:
  explicit TStringField(TComponent* owner) : TField(owner) {}

  // The column's width in characters as the form was designed with it (20 by default). A
  // column of another width is refused when the data set opens ("<data set>: Size mismatch for
  // field 'X', expecting: <Size> actual: <width>"), so no value read is longer than this, nor
  // is a key that a find on its column cuts to the column's width. Changed only while the data
  // set is closed.
  std::int32_t Size() const { return size_; }
  void SetSize(std::int32_t size);

 protected:
  FieldType Accepts() const override { return FieldType::Alpha; }
  const char* TypeName() const override { return "String"; }
  std::string Text(std::span<const std::uint8_t> value, const CodePage& codePage) const override;
  void CheckWidth(const FieldDescriptor& column) const override;

 private:
  std::int32_t size_ = 20;
};

// The integer columns: AsInteger is 0 for a blank value.
class TIntegerField : public TField {
  QUASAL_CLASS(TIntegerField)
 public:
  explicit TIntegerField(TComponent* owner) : TField(owner) {}
  std::int32_t AsInteger() const;

 protected:
  FieldType Accepts() const override { return FieldType::Long; }
  const char* TypeName() const override { return "Integer"; }
  std::string Text(std::span<const std::uint8_t> value, const CodePage& codePage) const override;
  virtual std::optional<std::int32_t> Number(std::span<const std::uint8_t> value) const;
};

// A 16-bit integer column (S).
class TSmallintField : public TIntegerField {
  QUASAL_CLASS(TSmallintField)
 public:
  explicit TSmallintField(TComponent* owner) : TIntegerField(owner) {}

 protected:
  FieldType Accepts() const override { return FieldType::Short; }
  const char* TypeName() const override { return "Smallint"; }
  std::optional<std::int32_t> Number(std::span<const std::uint8_t> value) const override;
};

// An auto-incrementing 32-bit integer column (+).
class TAutoIncField : public TIntegerField {
  QUASAL_CLASS(TAutoIncField)
 public:
  explicit TAutoIncField(TComponent* owner) : TIntegerField(owner) {}

 protected:
  FieldType Accepts() const override { return FieldType::AutoInc; }
  const char* TypeName() const override { return "AutoInc"; }
};

// A 64-bit floating-point column (N). AsString gives 15 significant digits (the precision of
// the class library's FloatToStr) with a point as the decimal separator; AsFloat is 0 when
// blank.
class TFloatField : public TField {
  QUASAL_CLASS(TFloatField)
 public:
  explicit TFloatField(TComponent* owner) : TField(owner) {}
  double AsFloat() const;

 protected:
  FieldType Accepts() const override { return FieldType::Number; }
  const char* TypeName() const override { return "Float"; }
  std::string Text(std::span<const std::uint8_t> value, const CodePage& codePage) const override;
};

// Links a data set to the controls that show it (none here).
class TDataSource : public TComponent {
  QUASAL_CLASS(TDataSource)
 public:
  explicit TDataSource(TComponent* owner);
  ~TDataSource() override;

  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);

 protected:
  void Loaded() override;

 private:
  friend class TDataSet;
  std::string streamedDataSet_;  // a stored reference, resolved once the description is read
  TDataSet* dataSet_ = nullptr;
};
