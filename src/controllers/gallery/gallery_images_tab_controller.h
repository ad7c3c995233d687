#pragma once

#include "core/bindable_field.h"
#include "core/controller_registry.h"
#include "data/models/general/gallery_tab_type.h"
#include "data/models/local/gallery/gallery_image_local_model_v2.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProperty>
#include <QStringList>

#include <memory>
#include <vector>
#include <optional>

class QPropertyNotifier;
class QTimer;

// One image tab's images grouped by top-level catalog category (index -1: "Others", the images
// of no category), registered under the tab's name. Regrouped 100 ms after the last change of
// any of the gallery's image lists; a later regrouping replaces one still running.
class GalleryImagesTabController final : public Controller {
    Q_OBJECT
public:
    using Groups = QMap<int, QList<GalleryImageLocalModelV2>>;
    static constexpr int debounceMs = 100;
    static constexpr int settleMs = 200;

    GalleryImagesTabController();
    ~GalleryImagesTabController() override;

    // The controller of the tab with this name, made and registered when there is none.
    static GalleryImagesTabController &getInstanceById(const QString &tag);
    // Closes the controller registered under the tab's name.
    static void removeInstance(const QString &tag);

    void onInit() override;
    void onClose() override;

    VTX_BINDABLE_READ(bool, isLoading, IsLoading)
    VTX_BINDABLE_READ(Groups, imagesByCategory, ImagesByCategory)
    [[nodiscard]] const QStringList &viewTypeList() const { return m_viewTypeList; }
    [[nodiscard]] std::optional<GalleryTabType> tabType() const { return m_type; }
    // Whether a regrouping waits for its debounce timer (tests).
    [[nodiscard]] bool isRebuildPending() const;
    // Regroups now; completes when this regrouping has ended or a later one replaced it.
    QCoro::Task<void> rebuild();

    // The category list of the catalog tree: (index, machine name) in index order.
    [[nodiscard]] static QList<QPair<int, QString>> readCategories();
    // The grouping of a list by categories (pure; what a regrouping publishes at its end).
    [[nodiscard]] static Groups group(const QList<GalleryImageLocalModelV2> &images,
                                      const QList<QPair<int, QString>> &categories);

private:
    void scheduleRebuild();

    QString m_tag;
    std::optional<GalleryTabType> m_type;
    QStringList m_viewTypeList;
    QList<QPair<int, QString>> m_categories;
    QProperty<bool> m_isLoading{false};
    QProperty<Groups> m_imagesByCategory;
    QTimer *m_debounce = nullptr;
    std::vector<std::unique_ptr<QPropertyNotifier>> m_worker;
    quint64 m_generation = 0;
};
