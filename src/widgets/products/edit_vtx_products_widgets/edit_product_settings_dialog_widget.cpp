/*
 * Shows countries, currencies and price levels as a tree of check boxes that edit a working copy
 * of the rounded price-column keys. Each item carries the keys it stands for; a click changes
 * m_roundPriceColumns through toggleKeys, and syncChecks then sets the boxes from that list, so
 * the list, not the tree, holds the truth. Nothing is stored while the dialog is open. When it
 * finishes, saveSettings sends the list and, on success, updates the shared controller and then
 * calls the caller's callback.
 */
#include "edit_product_settings_dialog_widget.h"

#include "widgets/shared/request_sent.h"
#include "widgets/base/plain_label.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "constants/app_styles.h"
#include "controllers/auth_controller.h"
#include "controllers/edit_products_data_controller.h"
#include "controllers/settings/settings_controller.h"
#include "core/detached_task.h"
#include "l10n/text_accessors.h"
#include "models/edit_product_price_rounding.h"
#include "widgets/base/shared/shell_modal_dialog.h"
#include "widgets/products/product_panel_table.h"
#include "widgets/base/shared/vd_kit_palette.h"
#include "widgets/shared/card_ground.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
constexpr int kSettingsKeysRole = Qt::UserRole + 1;
} // namespace

// Starts from a copy of the controller's list, so clicks change nothing outside the dialog until
// the save succeeds.
EditProductSettingsDialogWidget::EditProductSettingsDialogWidget(std::function<void()> onSaved, QWidget *parent)
    : QWidget(parent), m_onSaved(std::move(onSaved)),
      m_roundPriceColumns(EditProductsDataController::instance().roundPriceColumns())
{
    setObjectName(QStringLiteral("EditProductSettingsDialogWidget"));
    CardGround::fill(this, styles().colors().backgroundColor);
    setMinimumSize(700, 650);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::blockGap, AppSpacing::sectionGap, AppSpacing::blockGap,
                               AppSpacing::sectionGap);
    auto *title = PlainLabel::make(Tr::constantEditProductsSettings(), this);
    VDKitPalette::setPixelFont(title, AppTypeScale::sectionTitle, QFont::Medium);
    column->addWidget(title);
    auto *body = new QHBoxLayout;
    auto *sidebar = PlainLabel::make(Tr::constantFormatText(), this);
    sidebar->setFixedWidth(200);
    sidebar->setAlignment(Qt::AlignTop | Qt::AlignLeading);
    body->addWidget(sidebar);
    auto *page = new QVBoxLayout;
    page->addWidget(PlainLabel::make(Tr::constantRoundingPrices(), this));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("roundingPricesTree"));
    m_tree->setHeaderHidden(true);
    const QStringList upper = SettingsController::instance().upperCaseCountries;
    for (const auto &group : AuthController::instance().accessLevel().getAccessLevelDataList()) {
        auto *country = new QTreeWidgetItem(m_tree, {ProductPanelTable::countryDisplayName(group.country, upper)});
        country->setData(0, kSettingsKeysRole, EditProductPriceRounding::countryKeys(group));
        for (const auto &currency : group.currencies) {
            auto *code = new QTreeWidgetItem(country, {currency.currency.toUpper()});
            const QStringList keys = EditProductPriceRounding::currencyKeys(group.country, currency.currency);
            code->setData(0, kSettingsKeysRole, keys);
            const QStringList levels{QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"),
                                     QStringLiteral("GPL")};
            // Keys and level names are matched by position, so currencyKeys has to return at least
            // four keys in the order L1, L2, L3, GPL.
            for (int i = 0; i < levels.size(); ++i) {
                auto *level = new QTreeWidgetItem(code, {levels.at(i)});
                level->setData(0, kSettingsKeysRole, QStringList{keys.at(i)});
            }
        }
    }
    m_tree->expandAll();
    // This first pass also makes the boxes appear, since an item has none until its check state is
    // set. It runs before the signal is connected.
    syncChecks();
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int) {
        // syncChecks changes items too and so raises this same signal; without the flag its
        // changes would be taken for clicks and toggle keys again.
        if (m_syncing)
            return;
        // The box's new state is not read: the keys decide what the click means, and the sync
        // corrects the box.
        toggleKeys(item->data(0, kSettingsKeysRole).toStringList());
    });
    page->addWidget(m_tree, 1);
    body->addLayout(page, 1);
    column->addLayout(body, 1);
}

EditProductSettingsDialogWidget *EditProductSettingsDialogWidget::open(QWidget *context, std::function<void()> onSaved)
{
    auto *content = new EditProductSettingsDialogWidget(std::move(onSaved));
    auto *dialog = new ShellModalDialog(content, context);
    // The finished signal comes for an accepted and a rejected dialog alike, so closing it in
    // either way saves.
    QObject::connect(dialog, &QDialog::finished, content, [content] { content->saveSettings(); });
    dialog->open();
    return content;
}

void EditProductSettingsDialogWidget::toggleKey(const QString &key)
{
    toggleKeys({key});
}

// Treats the keys as one group: if all are chosen they are all removed, else the lacking ones are
// added. With a chosen, toggling a and b adds b; toggling them again removes both. An empty list
// changes no key.
void EditProductSettingsDialogWidget::toggleKeys(const QStringList &keys)
{
    const bool allChosen =
        std::all_of(keys.begin(), keys.end(), [this](const QString &k) { return m_roundPriceColumns.contains(k); });
    for (const QString &key : keys) {
        if (allChosen)
            m_roundPriceColumns.removeAll(key);
        else if (!m_roundPriceColumns.contains(key))
            m_roundPriceColumns.append(key);
    }
    syncChecks();
}

// A parent is checked only when every one of its keys is chosen; a partly chosen one shows as
// unchecked.
void EditProductSettingsDialogWidget::syncChecks()
{
    m_syncing = true;
    std::function<void(QTreeWidgetItem *)> visit = [&](QTreeWidgetItem *item) {
        const QStringList keys = item->data(0, kSettingsKeysRole).toStringList();
        // The empty test is needed because all_of is true for an empty list, which would check an
        // item without keys.
        const bool checked = !keys.isEmpty() && std::all_of(keys.begin(), keys.end(), [this](const QString &k) {
            return m_roundPriceColumns.contains(k);
        });
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        for (int i = 0; i < item->childCount(); ++i)
            visit(item->child(i));
    };
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        visit(m_tree->topLevelItem(i));
    m_syncing = false;
}

void EditProductSettingsDialogWidget::saveSettings()
{
    // Only the first call acts, whatever its outcome.
    if (m_saved)
        return;
    m_saved = true;
    const QStringList list = m_roundPriceColumns;
    // An unchanged list sends no request and does not call the callback.
    if (EditProductPriceRounding::areListsEqual(list, EditProductsDataController::instance().roundPriceColumns()))
        return;
    // The dialog may be gone by the time the list is stored; what follows the save needs only the
    // list and the caller's callback.
    auto save = [](QStringList columns, std::function<void()> onSaved) -> QCoro::Task<void> {
        // The request refers to the coroutine's own by-value parameter, which lives as long as the
        // coroutine. The outer lambda captures nothing, since it is gone once saveSettings returns
        // while the task may still be waiting.
        const auto request = [&] { return SettingsController::instance().setEditProductSettings(columns); };
        if (!co_await RequestFailure::sent(request, QStringLiteral("edit_product_settings_dialog_widget"),
                                           QStringLiteral("save")))
            co_return;
        // The controller is updated before the callback, so a caller that reads the list there
        // gets the new one. After a failed request neither happens.
        EditProductsDataController::instance().setRoundPriceColumns(columns);
        if (onSaved)
            onSaved();
    };
    launchDetached(save(list, m_onSaved), QStringLiteral("edit_product_settings_dialog_widget"),
                   QStringLiteral("save"));
}
