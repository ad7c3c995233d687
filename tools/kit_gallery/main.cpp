/*
 * Shows the gallery in a tabbed window or saves pictures of it, depending on the arguments. A
 * first argument starting with "kit2:" passes control to the other gallery; --pages with a
 * directory builds, stages, saves and deletes the registered pages one after another; otherwise a
 * window opens with a basics tab and a tab for each page, and a file name saves its picture
 * instead of staying open. In the two picture modes handled here, the exit code is 1 if something
 * did not come to rest.
 */
#include "kit2_gallery_pages.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/shared/vd_drop_down_controller.h"
#include "widgets/base/textfields/vd_textfield.h"
#include "widgets/base/vd_drop_down/vd_drop_down_menu_layer.h"
#include "widgets/base/vd_drop_down/vd_dropdown_widget.h"
#include "widgets/base/textfields/vd_custom_textfield.h"

#include "kit_gallery_pages.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QTabWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The prefix is five characters long, so "kit2:buttons" passes on "buttons"; a missing second
    // argument becomes an empty string.
    if (argc > 1 && QByteArray(argv[1]).startsWith("kit2:"))
        return runKit2Gallery(app, QString::fromLocal8Bit(argv[1]).mid(5),
                              argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    if (argc > 2 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--pages")) {
        // Every registered page in a window of its own, rendered to DIR/<page>.png; with
        // --rtl laid out right to left with Arabic texts.
        const QDir dir(QString::fromLocal8Bit(argv[2]));
        // Must come before the first page is built, because the pages read the direction while
        // they are being made.
        if (argc > 3 && QString::fromLocal8Bit(argv[3]) == QStringLiteral("--rtl"))
            QApplication::setLayoutDirection(Qt::RightToLeft);
        int unsettled = 0;
        for (const KitGalleryPage &page : kitGalleryPages()) {
            QWidget *w = page.make();
            w->show();
            QApplication::setActiveWindow(w);
            // The warning about a window that did not come to rest prints this name, so the log
            // tells which page it was.
            w->setObjectName(page.name);
            const std::function<void(QWidget *)> &stage = page.stage;
            // An empty stage is passed as null rather than wrapped, because the wrapper would
            // count as a stage and calling the empty function inside it would throw. The captured
            // reference and pointer stay valid, as the stage runs before this call returns.
            if (!kitStagedAtRest(w, stage ? std::function<void()>([&stage, w] { stage(w); }) : nullptr))
                ++unsettled;
            // The picture is saved even when the page did not settle; only the exit code tells.
            // The page is deleted before the next one is made, so two are never open together.
            w->grab().save(dir.filePath(page.name + QStringLiteral(".png")));
            delete w;
        }
        return unsettled == 0 ? 0 : 1;
    }
    QTabWidget window;
    window.resize(720, 420);
    auto *basics = new QWidget;
    window.addTab(basics, QStringLiteral("basics"));
    // The tab window takes over the pages. Their stages are not run here, so lists and menus start
    // closed.
    for (const KitGalleryPage &page : kitGalleryPages())
        window.addTab(page.make(), page.name);
    auto *grid = new QGridLayout(basics);
    auto *primary = new VDPrimaryTextButton(QStringLiteral("Retry"));
    primary->setOnPressed([] {});
    grid->addWidget(primary, 0, 0);
    grid->addWidget(new VDPrimaryTextButton(QStringLiteral("Disabled")), 0, 1);
    auto *split = new VDSecondaryTextButton(QStringLiteral("Filters"));
    split->setOnPressed([] {});
    auto *end = new VDPrimaryTextButton(QStringLiteral("x"));
    end->setType(VDPrimaryButtonTypeEnum::secondary);
    end->setOnPressed([] {});
    split->setTrailing(end);
    grid->addWidget(split, 0, 2);
    auto *link = new VDTertiaryTextButton(QStringLiteral("Forgot password?"));
    link->setOnPressed([] {});
    grid->addWidget(link, 0, 3);
    // Two classes share the name VDTextField, so the namespace decides which one is shown.
    auto *base = new textfields::VDTextField(1);
    base->setLabelText(QStringLiteral("Customer"));
    base->setShowClearButton(true);
    base->setText(QStringLiteral("Acme"));
    grid->addWidget(base, 1, 0, 1, 2);
    auto *customField = new custom::VDTextField;
    customField->setHintText(QStringLiteral("E-mail"));
    grid->addWidget(customField, 1, 2, 1, 2);
    VDDropDownController controller;
    auto *anchor = new VDSecondaryTextButton(QStringLiteral("Actions"));
    // The captured locals belong to main and remain until the event loop has ended, so the
    // reference stays valid for each press.
    anchor->setOnPressed([&] { controller.show(anchor); });
    auto *menu = new VDDropdownWidget(anchor);
    menu->setController(&controller);
    VDDropDownTileDataEntity copy, edit, more, pdf;
    copy.title = QStringLiteral("Copy");
    copy.onTap = [](const QVariant &) {};
    copy.shortcut = QKeyCombination(Qt::CTRL, Qt::Key_C);
    edit.title = QStringLiteral("Edit");
    more.title = QStringLiteral("Export");
    pdf.title = QStringLiteral("PDF");
    pdf.onTap = [](const QVariant &) {};
    more.items = {pdf};
    menu->setEntries({copy, edit, VDDropDownSeparatorEntity(), more});
    grid->addWidget(menu, 2, 0);
    grid->setRowStretch(3, 1);
    window.show();
    if (argc > 1) {
        const bool still = kitStagedAtRest(&window, [&] {
            controller.show(anchor);
            // The menu is opened first, so that its layer is there to take the focus. Counted from
            // zero with the separator included, 3 is Export in the entries above, the one with a
            // submenu.
            menu->menuLayer()->box()->setFocusedIndex(std::make_pair(true, 3));
        });
        window.grab().save(QString::fromLocal8Bit(argv[1]));
        return still ? 0 : 1;
    }
    return app.exec();
}
