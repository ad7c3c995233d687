/*
 * Shows a title above an empty-result view, both supplied by one callback that watches the current
 * localizations. Each run sets the title's text again and replaces the view with a new one, while
 * the title label and the layout stay the same.
 */
#include "section_placeholder_page.h"

#include "presentations/root/root_shell_style.h"
#include "widgets/base/plain_label.h"
#include "core/reactive.h"
#include "l10n/app_localizations.h"
#include "widgets/base/shared/shell_styles.h"
#include "presentations/root/shell_texts.h"
#include "widgets/base/no_result_found_widget.h"
#include "widgets/base/shared/vd_layout_items.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

SectionPlaceholderPage::SectionPlaceholderPage(SideBarEnum section, QWidget *parent)
    : QWidget(parent), m_section(section)
{
    setObjectName(QStringLiteral("SectionPlaceholderPage"));
    auto *layout = new QVBoxLayout(this);
    auto *title = PlainLabel::make(this);
    title->setObjectName(QStringLiteral("sectionTitle"));
    // The second argument has to be a complete declaration with its own semicolon, since the
    // template puts none after it.
    title->setStyleSheet(
        QStringLiteral("color: %1; %2 font-weight: 500;")
            .arg(ShellStyles::css(ShellStyles::textColor()), AppTypeScale::fontSizeCss(AppTypeScale::dialogTitle)));
    layout->setContentsMargins(RootShellStyle::defaults().placeholderPadding);
    layout->addWidget(title);
    // Title and empty-result view follow the interface language.
    auto empty = std::make_shared<QPointer<QWidget>>();
    // Nothing else sets the title's text or creates the view, so the page relies on a first run as
    // well as on later changes. The shared holder carries the view from one run to the next.
    Reactive::watch<const AppLocalizations *>(this, &AppLocalizations::current,
                                              [this, section, layout, title, empty](const AppLocalizations *) {
                                                  title->setText(ShellTexts::sectionTitle(section));
                                                  // Null on the first run, and also if the view has
                                                  // been destroyed elsewhere, because the holder is a
                                                  // QPointer.
                                                  if (*empty)
                                                      VDLayoutItems::hideThenDeleteLater(*empty);
                                                  *empty = new NoResultFoundWidget(this);
                                                  // The stretch of 1 gives the spare height to the
                                                  // view, which keeps the title at the top.
                                                  layout->addWidget(*empty, 1);
                                              });
}
