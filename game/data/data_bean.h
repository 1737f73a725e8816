#pragma once
// What every table row and every table manager is, seen from the outside.

/// A row of a design table. Rows are made by their manager and never changed after loading.
class IDataBean {
 public:
  virtual ~IDataBean() = default;
};

/// A manager that reads its table on request.
class IDataMgrBase {
 public:
  virtual ~IDataMgrBase() = default;
  virtual void InitData() = 0;
};
