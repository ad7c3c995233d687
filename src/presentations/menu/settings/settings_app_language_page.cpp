/*
 * Lays out one tile for each supported language and keeps the tiles by language code. A click goes
 * to the settings controller, and the selection mark comes back through a watch on the
 * controller's locale. The mark therefore follows the locale in force, including changes made
 * elsewhere, and not the click itself.
 */
#include "settings_app_language_page.h"

#include "widgets/base/bare_scroll_area.h"
#include "core/reactive.h"
#include "controllers/settings/settings_controller.h"
#include "l10n/text_accessors.h"
#include "presentations/menu/settings/settings_appbar_widget.h"
#include "presentations/menu/settings/settings_style.h"
#include "presentations/menu/settings/settings_tile_button.h"
#include "presentations/root/vantorix_desk_app.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"
#include "constants/app_spacing.h"

#include <QGridLayout>
#include <QScrollArea>
#include <QVBoxLayout>

SettingsAppLanguagePage::SettingsAppLanguagePage(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppSpacing::hairline, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new SettingsAppbarWidget(Tr::constantAppLanguages(), this));

    QScrollArea *scroll = BareScrollArea::make(this);
    auto *body = new QWidget(scroll);
    auto *grid = new QGridLayout(body);
    grid->setContentsMargins(AppSpacing::cardPadding, AppSpacing::cardPadding, AppSpacing::cardPadding,
                             AppSpacing::cardPadding);
    grid->setSpacing(AppSpacing::controlPadding);
    const auto &names = VantorixDeskApp::languageToCountryCode();
    int index = 0;
    for (const QString &code : VantorixDeskApp::supportedLanguages()) {
        // A supported code that the table lacks yields a default-built entry; its tile is still
        // made and still works by its code.
        const LanguageClass language = names.value(code);
        VDCountryFlagViewerParams flag;
        flag.size = SettingsStyle::defaults().languageFlag;
        flag.countryIso2 = language.countryCode.toLower();
        auto *tile = new SettingsTileButton(language.languageName, new VDCountryFlagViewerWidget(flag), body);
        tile->setObjectName(QStringLiteral("language_") + code);
        // The code is captured by value, as the loop's reference is gone by the time of a click.
        // The locale is set before the signal, so listeners are told only after the choice was
        // handed over.
        connect(tile, &QPushButton::clicked, this, [this, code] {
            SettingsController::instance().setLocale(code);
            Q_EMIT languageChosen(code);
        });
        m_tiles.insert(code, tile);
        // Fills row by row: index 0 goes to row 0, column 0, and index 5 to row 2, column 1.
        grid->addWidget(tile, index / 2, index % 2);
        ++index;
    }
    // The row after the last tiles takes the spare height; five tiles fill rows 0 to 2, so row 3
    // stretches and the tiles stay at the top.
    grid->setRowStretch(grid->rowCount(), 1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    auto &settings = SettingsController::instance();
    // Set up after the loop, so that m_tiles is complete when markSelected() first runs.
    Reactive::watch<QString>(
        this, [&settings] { return settings.locale(); }, [this](const QString &code) { markSelected(code); });
}

SettingsTileButton *SettingsAppLanguagePage::tile(const QString &languageCode) const
{
    return m_tiles.value(languageCode);
}

// Goes through every tile, since the one selected before has to be cleared too. A code without a
// tile leaves none selected.
void SettingsAppLanguagePage::markSelected(const QString &languageCode)
{
    for (auto it = m_tiles.cbegin(); it != m_tiles.cend(); ++it)
        it.value()->setSelected(it.key() == languageCode);
}
