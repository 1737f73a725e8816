#pragma once
// The manager of one design table: a scene component that reads its table once and keeps the rows
// by key. `T` is the concrete manager itself; it names its table (GetXlsxPath), its row class
// (GetBeanType) and its scene object (kTypeName). The text comes from the scene's asset store.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/object.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "game/core/context_value.h"
#include "game/data/bean_type.h"
#include "game/data/data_bean.h"
#include "game/data/id_data_dic.h"
#include "game/data/table_load_error.h"

namespace ExcelParser {

/// Reads the table `name` of row class `type` from the built-in text resources of `store` into
/// `rows`. The error, when there is one, names the table and the line where reading stopped; the
/// rows before that line stay.
/// Rows skipped for their cell count go into `skipped`, one error each.
std::optional<TableLoadError> LoadTable(const std::string& name, const BeanType* type,
                                        const engine::AssetStore* store, IdDataDic& rows,
                                        std::vector<TableLoadError>* skipped = nullptr);

template <class T>
class DataMgrBase : public engine::Component, public IDataMgrBase {
 public:
  /// The one manager of kind T: one already in the active scene, else a new one on a new object
  /// named after the class. Its table is read before it is returned; a load error is recorded on
  /// it (loadError), not thrown.
  static T& instance() {
    if (T* kept = _instance->get()) return *kept;
    engine::Scene* scene = engine::Scene::Active();
    if (!scene) throw std::logic_error(std::string(T::kTypeName) + ": there is no active scene to live in");
    T* mgr = scene->FindObjectOfType<T>();
    if (!mgr) mgr = &scene->CreateObject(std::string(T::kTypeName)).template AddComponent<T>();
    static_cast<IDataMgrBase*>(mgr)->InitData();
    _instance = mgr;
    return *mgr;
  }

  /// The loaded rows, in table line order.
  IdDataDic idDataDic;

  /// Reads the table unless it has been read. A table that failed keeps its error and is not
  /// read again: a second pass would only trip over the rows the first one kept.
  void InitData() override {
    if (isInit_ || loadError_) return;
    loadError_ = LoadTable(GetXlsxPath(), GetBeanType(), scene().template service<engine::AssetStore>(),
                           idDataDic, &skippedRows_);
    for (const TableLoadError& skipped : skippedRows_) engine::Log(skipped.what());
    isInit_ = !loadError_;
  }
  /// The name of the table's text resource.
  virtual std::string GetXlsxPath() const { return ""; }
  /// The row class; none in the base.
  virtual const BeanType* GetBeanType() const { return nullptr; }

  /// The row under `id`, or null.
  const IDataBean* _GetDataById(const DataKey& id) const { return idDataDic.Find(id); }

  /// The table has been read completely.
  bool isInit() const { return isInit_; }
  /// The rows left out for their cell count, one error each; the rest of the table loads.
  const std::vector<TableLoadError>& skippedRows() const { return skippedRows_; }
  /// Why reading stopped, when it did.
  const std::optional<TableLoadError>& loadError() const { return loadError_; }
  /// Throws the recorded load error, if any.
  void RaiseLoadError() const {
    if (loadError_) throw *loadError_;
  }

  std::string_view typeName() const override { return T::kTypeName; }

  /// Created: kept across scene changes, and the table read.
  void Awake() override {
    scene().DontDestroyOnLoad(gameObject());
    InitData();
  }

 protected:
  DataMgrBase() = default;

  template <class Row>
  const Row* TypedRow(const DataKey& id) const {
    return dynamic_cast<const Row*>(_GetDataById(id));
  }

 private:
  // A handle, one per runtime, so a manager destroyed with its scene is found or made again on
  // the next use.
  static inline ContextValue<engine::Ref<T>> _instance{engine::Ref<T>()};
  bool isInit_ = false;
  std::optional<TableLoadError> loadError_;
  std::vector<TableLoadError> skippedRows_;
};

}  // namespace ExcelParser
