/*
 * Sorts one gallery tab's images into groups by catalog category and publishes them with a loading
 * flag. Notifiers on the gallery's image lists restart a single-shot timer, whose timeout runs
 * rebuild(); that reads the tab's current list, groups it by the categories read in onInit() and
 * publishes the result. m_generation ties the steps together: each rebuild() takes a new number
 * and gives up after a pause when the number has moved on.
 */
#include "gallery_images_tab_controller.h"

#include "controllers/gallery_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "data/models/entities/product_sidebar_entity.h"

#include <QCoroTimer>
#include <QPropertyNotifier>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {

// Gives none for a name outside these six, "standee" for example, although tabName() knows it;
// rebuild() then throws for the missing type.
std::optional<GalleryTabType> galleryTabTypeNamed(const QString &tag)
{
    for (const GalleryTabType type : {GalleryTabType::ppt, GalleryTabType::realImages, GalleryTabType::eCommerce,
                                      GalleryTabType::whatsApp, GalleryTabType::socialMedia, GalleryTabType::emailer})
        if (GalleryController::tabName(type) == tag)
            return type;
    return std::nullopt;
}

} // namespace

GalleryImagesTabController::GalleryImagesTabController() = default;
GalleryImagesTabController::~GalleryImagesTabController() = default;

GalleryImagesTabController &GalleryImagesTabController::getInstanceById(const QString &tag)
{
    if (auto *existing = ControllerRegistry::find<GalleryImagesTabController>(tag))
        return *existing;
    auto controller = std::make_unique<GalleryImagesTabController>();
    // Tag and type are set before registering, so they are in place when onInit() starts the first
    // rebuild().
    controller->m_tag = tag;
    controller->m_type = galleryTabTypeNamed(tag);
    return ControllerRegistry::put<GalleryImagesTabController>(std::move(controller), tag);
}

void GalleryImagesTabController::removeInstance(const QString &tag)
{
    ControllerRegistry::remove<GalleryImagesTabController>(tag);
}

void GalleryImagesTabController::onInit()
{
    m_categories = readCategories();
    m_debounce = new QTimer(this);
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(debounceMs);
    connect(m_debounce, &QTimer::timeout, this,
            [this] { launchDetached(rebuild(), QStringLiteral("gallery_images_tab"), QStringLiteral("rebuild")); });
    GalleryController &gallery = GalleryController::instance();
    for (QBindable<QList<GalleryImageLocalModelV2>> list :
         {gallery.bindablePptList(), gallery.bindableRealImagesList(), gallery.bindableWhatsAppList(),
          gallery.bindableSocialMediaList(), gallery.bindableEmailerList(), gallery.bindableECommerceList()})
        m_worker.push_back(std::make_unique<QPropertyNotifier>(list.addNotifier([this] { scheduleRebuild(); })));
    launchDetached(rebuild(), QStringLiteral("gallery_images_tab"), QStringLiteral("first rebuild"));
}

void GalleryImagesTabController::onClose()
{
    // The notifiers go before the timer is stopped, so no list change can start it again.
    m_worker.clear();
    if (m_debounce)
        m_debounce->stop();
    // A rebuild() still waiting finds another generation when it resumes and ends without
    // publishing.
    ++m_generation;
}

bool GalleryImagesTabController::isRebuildPending() const
{
    return m_debounce && m_debounce->isActive();
}

void GalleryImagesTabController::scheduleRebuild()
{
    // Starting a running timer begins its interval again, so changes at 0, 60 and 120 ms give one
    // rebuild, at 220 ms.
    if (m_debounce)
        m_debounce->start();
}

QList<QPair<int, QString>> GalleryImagesTabController::readCategories()
{
    QList<QPair<int, QString>> categories;
    if (const std::optional<ProductSidebarEntity> sidebar = SettingsController::instance().productSidebar())
        for (int i = 0; i < sidebar->categoryFilters.size(); ++i)
            categories.append({i, sidebar->categoryFilters.at(i)});
    return categories;
}

// With categories 0 "A" and 1 "B", images x of "A" and y of "C" give 0: [x] and -1: [y], and no
// key 1. An image is put under every index whose name equals its category.
GalleryImagesTabController::Groups GalleryImagesTabController::group(const QList<GalleryImageLocalModelV2> &images,
                                                                     const QList<QPair<int, QString>> &categories)
{
    Groups groups;
    QStringList grouped;
    if (!categories.isEmpty()) {
        for (const GalleryImageLocalModelV2 &image : images) {
            const QString category = image.category.value_or(QString());
            bool placed = false;
            for (const auto &[index, name] : categories) {
                // The check for a set category keeps an image without one from matching an empty
                // category name.
                if (image.category && name == category) {
                    groups[index].append(image);
                    placed = true;
                }
            }
            if (placed)
                grouped.append(image.imgId);
        }
    }
    // binary_search below needs the ids in sorted order.
    std::sort(grouped.begin(), grouped.end());
    // Indexing creates the -1 group even when no image ends up in it.
    QList<GalleryImageLocalModelV2> &others = groups[-1];
    for (const GalleryImageLocalModelV2 &image : images)
        if (!std::binary_search(grouped.cbegin(), grouped.cend(), image.imgId))
            others.append(image);
    return groups;
}

QCoro::Task<void> GalleryImagesTabController::rebuild()
{
    using namespace std::chrono_literals;
    const quint64 generation = ++m_generation;
    // This run reads the newest list, so a waiting timer would only repeat it.
    if (m_debounce)
        m_debounce->stop();
    m_isLoading = true;
    m_imagesByCategory = Groups();
    m_viewTypeList = m_type ? GalleryController::viewTypesOf(*m_type) : QStringList();
    if (!m_type)
        throw std::runtime_error("No gallery tab of that name");
    QPointer<GalleryImagesTabController> self(this);
    const QList<GalleryImageLocalModelV2> images = GalleryController::instance().imageList(*m_type)->value();
    const Groups groups = group(images, m_categories);
    // Lets other work in before the grouping is published.
    co_await QCoro::sleepFor(0ms);
    // The controller may be deleted during the pause, so self is tested before m_generation is
    // read.
    if (!self || self->m_generation != generation)
        co_return;
    m_imagesByCategory = groups;
    // The groups are out already while the flag stays on; a rebuild() that starts in this time
    // keeps it on, because this one then returns without clearing it.
    co_await QCoro::sleepFor(std::chrono::milliseconds(settleMs));
    if (!self || self->m_generation != generation)
        co_return;
    m_isLoading = false;
}
