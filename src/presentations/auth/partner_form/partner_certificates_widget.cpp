/*
 * Builds a four-section document panel in which picked files are listed, opened, removed and
 * cleared. The sections keep no file list of their own: each reads and writes a property of the
 * shared PartnerFormController, chosen by its index from 0 to 3. Picking, removing and clearing
 * just set that property, and a watch on it then calls rebuild(), which makes the table anew.
 * Folding runs beside this: toggleExpanded() starts an animation whose values go to
 * showExpansion(), and rebuild() ends with the same call so that a new table matches the fold
 * state.
 */
#include "partner_certificates_widget.h"

#include "widgets/base/plain_label.h"
#include "core/reactive.h"
#include "constants/app_styles.h"
#include "constants/app_spacing.h"
#include "constants/app_type_scale.h"
#include "controllers/partner_form_controller.h"
#include "l10n/caption_word_order.h"
#include "l10n/text_accessors.h"
#include "presentations/auth/auth_fields.h"
#include "presentations/auth/auth_texts.h"
#include "presentations/auth/partner_form/partner_form_glow_frame.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "presentations/auth/partner_form/partner_form_style.h"
#include "widgets/base/shared/vd_kit_palette.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTransform>
#include <QUrl>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

using R = PartnerFormReqEnum;

struct SectionInfo {
    // A function rather than a finished string, so the title is fetched when a section is built
    // and not when the static table is first set up.
    QString (*title)();
    R requirement;
};

// The position in this table is the section index, which also picks the list in listOf().
// Reordering the entries alone would put titles and requirements on the wrong files. Index 0 is
// special elsewhere too: it gets the red asterisk and its own glow rule.
const std::array<SectionInfo, 4> &sectionInfos()
{
    static const std::array<SectionInfo, 4> infos{{
        {&Tr::constantCompanyRegistrationCertificates, R::companyRegistrationCerts},
        {&Tr::constantCompanyLogo, R::companyLogoCerts},
        {&Tr::constantCompanyProfile, R::companyProfileCerts},
        {&Tr::constantPartnerCertificate, R::companyPartnerCerts},
    }};
    return infos;
}

// Returns a handle to the controller's property, not a copy of the list, so setValue() on the
// result changes the form itself. The index must be 0 to 3, as it is not checked here.
QBindable<QList<CompanyFileData>> listOf(int index)
{
    return PartnerFormController::instance().documentLists()[std::size_t(index)];
}

QLabel *cellLabel(const QString &text, const QColor &color, QWidget *parent)
{
    auto *label = PlainLabel::make(text, parent);
    VDKitPalette::setPixelSize(label, AppTypeScale::control);
    // The sheet ends with a semicolon because rebuild() appends more declarations to it for the
    // header cells.
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::toCss(color)));
    return label;
}

// Whether the warning marks glow: the registration certificates are named while some are given.
bool warningsGlow(PartnerFormController *form)
{
    // A missing certificate and an oversized one are reported with the same requirement. A
    // non-empty list means the size is the problem, so the marks glow; with an empty list the
    // frame of section 0 glows instead.
    return form->formError() == R::companyRegistrationCerts && !form->companyCertificateFiles().isEmpty();
}

} // namespace

PartnerCertificatesWidget::PartnerCertificatesWidget(QWidget *parent) : QWidget(parent)
{
    const auto &colors = styles().colors();
    setObjectName(QStringLiteral("partnerCertificates"));
    // A QWidget subclass paints the border of its style sheet only with this attribute. The object
    // name in the selector below keeps the border off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#partnerCertificates { border: 1px solid %1; border-radius: %2px; }")
                      .arg(AppColors::toCss(colors.mutedTextColor),
                           QString::number(PartnerFormStyle::defaults().certificatesRadius)));
    auto *layout = new QVBoxLayout(this);
    // The margin is as wide as a hairline so that the sections do not cover the panel's own
    // border.
    layout->setContentsMargins(AppSpacing::hairline, AppSpacing::hairline, AppSpacing::hairline, AppSpacing::hairline);
    layout->setSpacing(0);
    for (int i = 0; i < 4; ++i) {
        // Dividers go between sections only, so four sections get three of them, each drawn as a
        // thin widget with a background.
        if (i > 0) {
            auto *divider = new QWidget(this);
            divider->setFixedHeight(AppSpacing::hairline);
            divider->setAttribute(Qt::WA_StyledBackground);
            divider->setStyleSheet(QStringLiteral("background: %1;").arg(AppColors::toCss(colors.mutedTextColor)));
            layout->addWidget(divider);
        }
        m_sections[std::size_t(i)] = new PartnerCertificatesSection(i, this);
        layout->addWidget(m_sections[std::size_t(i)]);
    }
}

void PartnerCertificatesWidget::addPickedFiles(int index, const QStringList &paths)
{
    m_sections[std::size_t(index)]->addPickedFiles(paths);
}

PartnerCertificatesSection::PartnerCertificatesSection(int index, QWidget *parent) : QWidget(parent), m_index(index)
{
    const auto &colors = styles().colors();
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(AppSpacing::sectionGap, AppSpacing::controlPadding, AppSpacing::sectionGap,
                               AppSpacing::controlPadding);
    column->setSpacing(AppSpacing::controlPadding);

    auto *header = new QWidget(inner);
    header->setObjectName(QStringLiteral("sectionHeader"));
    header->setCursor(Qt::PointingHandCursor);
    // The header is a plain QWidget, so its presses are caught in eventFilter(), which recognises
    // it by the object name set above.
    header->installEventFilter(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    // The title is shown as rich text because of the coloured asterisk, so the translation is
    // escaped first; an ampersand or angle bracket in it would otherwise be read as markup.
    QString titleText = sectionInfos()[std::size_t(index)].title().toHtmlEscaped();
    if (index == 0)
        titleText += QStringLiteral("<span style=\"color:%1;\">*</span>").arg(AppColors::toCss(colors.errorColor));
    auto *title = PlainLabel::make(titleText, header);
    title->setTextFormat(Qt::RichText);
    QFont titleFont = title->font();
    titleFont.setPixelSize(AppTypeScale::sectionTitle);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, PartnerFormStyle::defaults().certificatesTitleLetterSpacing);
    title->setFont(titleFont);
    title->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppColors::toCss(AppColors::withOpacity(colors.textColor, 0.75))));
    row->addWidget(title);
    row->addSpacing(AppSpacing::cardPadding);
    auto *upload = new VDPrimaryTextButton(Tr::constantUpload(), header);
    upload->setObjectName(QStringLiteral("upload"));
    auto uploadStyle = VDPrimaryTextButtonStyle::defaults();
    uploadStyle.background = colors.accentColor;
    uploadStyle.foreground = colors.backgroundColor;
    upload->setStyle(uploadStyle);
    upload->setIconGlyph(styles().icons().upload.glyph());
    upload->setOnPressed([this] { onUploadPressed(); });
    row->addWidget(upload);
    row->addStretch(1);
    auto *clear = new VDTertiaryTextButton(Tr::buttonClearAll(), header);
    clear->setObjectName(QStringLiteral("clearAll"));
    AuthFields::colorFlatButton(clear, colors.errorColor);
    clear->setIconGlyph(styles().icons().deleteIcon.glyph());
    clear->setOnPressed([this] { clearAll(); });
    m_clearAll = clear;
    row->addWidget(clear);
    row->addSpacing(AppSpacing::controlPadding);
    auto *arrow = PlainLabel::make(header);
    arrow->setPixmap(styles().icons().chevronUp.pixmap(30, colors.mutedTextColor));
    m_arrow = arrow;
    m_collapse = new QVariantAnimation(this);
    m_collapse->setDuration(kCollapseMs);
    // Start and end are both 1.0, which makes the current value 1.0 before anything has run. This
    // matches m_expanded being true at first, so the first toggle folds the section.
    m_collapse->setStartValue(1.0);
    m_collapse->setEndValue(1.0);
    connect(m_collapse, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { showExpansion(value.toReal()); });
    row->addWidget(arrow);
    column->addWidget(header);

    auto *tableHolder = new QWidget(inner);
    // rebuild() and showExpansion() find this widget by its name, so the three places must use the
    // same string.
    tableHolder->setObjectName(QStringLiteral("tableHolder"));
    auto *holderLayout = new QVBoxLayout(tableHolder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tableHolder);

    auto *form = &PartnerFormController::instance();
    const R requirement = sectionInfos()[std::size_t(index)].requirement;
    // Evaluated against the live form each time it is called. For section 0 the frame glows only
    // while no certificate is given; with one present, the same error is shown by the warning
    // marks through warningsGlow().
    auto glowing = [form, index, requirement] {
        if (form->formError() != requirement)
            return false;
        return index != 0 || form->companyCertificateFiles().isEmpty();
    };
    // Only the first and last sections touch the rounded corners of the panel, so the two in the
    // middle keep square frames.
    const qreal radius = index == 0 || index == 3 ? 16 : 0;
    m_glow = new PartnerFormGlowFrame(inner, glowing, radius, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_glow);

    // Every change of the list, whether from this section or from other code using the controller,
    // arrives here. The section is opened first, so files added to a folded section become
    // visible.
    Reactive::watch<QList<CompanyFileData>>(
        this, [index] { return listOf(index).value(); },
        [this](const QList<CompanyFileData> &) {
            m_expanded = true;
            rebuild();
        });
}

bool PartnerCertificatesSection::eventFilter(QObject *watched, QEvent *event)
{
    // The press is observed, not consumed: the base class returns false, so the header still
    // receives the event.
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("sectionHeader"))
        toggleExpanded();
    return QWidget::eventFilter(watched, event);
}

bool PartnerCertificatesSection::isGlowing() const
{
    // The static cast relies on the constructor, which stores nothing but a PartnerFormGlowFrame
    // in m_glow.
    return static_cast<PartnerFormGlowFrame *>(m_glow)->isGlowing();
}

bool PartnerCertificatesSection::isWarningGlowing(int row) const
{
    // value() gives a null pointer for a row outside the list, and rows within the size limit hold
    // null as well, so both cases answer false.
    auto *mark = qobject_cast<PartnerFormGlowFrame *>(m_warnings.value(row));
    return mark && mark->isGlowing();
}

int PartnerCertificatesSection::rowCount() const
{
    return int(listOf(m_index).value().size());
}

void PartnerCertificatesSection::rebuild()
{
    const auto &colors = styles().colors();
    auto *holder = findChild<QWidget *>(QStringLiteral("tableHolder"));
    // Deleting the table destroys its cells, buttons and warning frames. The pointer and
    // m_warnings are reset at once because showExpansion() tests m_table and isWarningGlowing()
    // reads the marks.
    delete m_table;
    m_table = nullptr;
    m_warnings.clear();
    const QList<CompanyFileData> files = listOf(m_index).value();
    m_clearAll->setVisible(!files.isEmpty());
    // A running fold is dropped and the animation pinned to the final state. toggleExpanded()
    // decides by the current value, so leaving a half-way value here would make the next click go
    // the wrong way.
    m_collapse->stop();
    m_collapse->setStartValue(m_expanded ? 1.0 : 0.0);
    m_collapse->setEndValue(m_expanded ? 1.0 : 0.0);
    // No files means no table at all, not even a header row; showExpansion() copes with the null
    // pointer and still turns the arrow.
    if (files.isEmpty()) {
        showExpansion(m_expanded ? 1.0 : 0.0);
        return;
    }

    m_table = new QWidget(holder);
    m_table->setObjectName(QStringLiteral("filesTable"));
    auto *grid = new QGridLayout(m_table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    grid->setColumnMinimumWidth(0, PartnerFormStyle::defaults().certificatesNumberWidth);
    // The number column keeps its minimum width and the rest is shared 3:2:2. With 700 spare
    // pixels, name gets about 300 and size and actions about 200 each.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 2);
    const QString headerCss = QStringLiteral("background: %1; padding: %2px;")
                                  .arg(AppColors::toCss(AppColors::withOpacity(colors.mutedTextColor, 0.075)),
                                       QString::number(PartnerFormStyle::defaults().certificatesCellPadding));
    const QStringList headers{QStringLiteral("#"), Tr::constantName(), Tr::constantSize(), Tr::constantActions()};
    for (int c = 0; c < headers.size(); ++c) {
        auto *cell = cellLabel(headers[c], colors.mutedTextColor, m_table);
        cell->setStyleSheet(cell->styleSheet() + headerCss);
        grid->addWidget(cell, 0, c);
    }
    auto *form = &PartnerFormController::instance();
    // Grid row 0 holds the headers, so file r sits in grid row r + 1 and is also numbered r + 1,
    // while removeAt() and m_warnings use the plain r.
    for (int r = 0; r < files.size(); ++r) {
        const CompanyFileData &file = files[r];
        auto *number = cellLabel(CaptionWordOrder::rowNumber(r + 1), colors.textColor, m_table);
        number->setAlignment(Qt::AlignCenter);
        grid->addWidget(number, r + 1, 0);
        auto *name = cellLabel(file.name, colors.textColor, m_table);
        name->setObjectName(QStringLiteral("fileName"));
        grid->addWidget(name, r + 1, 1);
        auto *sizeCell = new QWidget(m_table);
        auto *sizeRow = new QHBoxLayout(sizeCell);
        sizeRow->setContentsMargins(AppSpacing::itemGap, AppSpacing::inlineGap, AppSpacing::itemGap,
                                    AppSpacing::inlineGap);
        sizeRow->addWidget(cellLabel(file.sizeText, colors.textColor, sizeCell));
        if (file.isSizeExceeded) {
            sizeRow->addSpacing(AppSpacing::sectionGap);
            auto *warning = PlainLabel::make();
            warning->setPixmap(styles().icons().warning.pixmap(22, colors.warningColor));
            warning->setToolTip(Tr::constantFileSizeIsGreaterThan5MBTryCompressingTheFileOrReduceTheFileSize());
            auto *mark = new PartnerFormGlowFrame(
                warning, [form] { return warningsGlow(form); }, 1000, sizeCell);
            mark->setObjectName(QStringLiteral("sizeWarning"));
            m_warnings << mark;
            sizeRow->addWidget(mark);
        } else {
            // A null entry keeps m_warnings in step with the rows. If only the second of three
            // files is too large, the list is null, mark, null.
            m_warnings << nullptr;
        }
        sizeRow->addStretch(1);
        grid->addWidget(sizeCell, r + 1, 2);

        auto *actions = new QWidget(m_table);
        auto *actionsRow = new QHBoxLayout(actions);
        actionsRow->setContentsMargins(AppSpacing::itemGap, AppSpacing::inlineGap, AppSpacing::itemGap,
                                       AppSpacing::inlineGap);
        QString viewText = Tr::buttonView();
        // Gives the caption one capital whatever case the translation uses: "VIEW" becomes "View".
        if (!viewText.isEmpty())
            viewText = viewText.left(1).toUpper() + viewText.mid(1).toLower();
        auto *view = new VDTertiaryTextButton(viewText, actions);
        AuthFields::colorFlatButton(view, colors.accentColor);
        view->setIconGlyph(styles().icons().eye.glyph());
        // Copied because file refers to the local list, which is gone by the time the button is
        // pressed.
        const QString path = file.path;
        view->setOnPressed([path] { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); });
        actionsRow->addWidget(view);
        auto *remove = new VDTertiaryTextButton(Tr::constantRemove(), actions);
        remove->setObjectName(QStringLiteral("remove"));
        AuthFields::colorFlatButton(remove, colors.errorColor);
        remove->setIconGlyph(styles().icons().deleteIcon.glyph());
        // Removing a file leads to rebuild(), which deletes this very button. Queuing the call
        // lets the press handler return before that happens.
        remove->setOnPressed([this, r] {
            QMetaObject::invokeMethod(
                this, [this, r] { removeAt(r); }, Qt::QueuedConnection);
        });
        actionsRow->addWidget(remove);
        actionsRow->addStretch(1);
        grid->addWidget(actions, r + 1, 3);
    }
    holder->layout()->addWidget(m_table);
    m_table->setVisible(m_expanded);
    showExpansion(m_expanded ? 1.0 : 0.0);
}

void PartnerCertificatesSection::addPickedFiles(const QStringList &paths)
{
    // All new files are collected first, so the property is set once and the table is not rebuilt
    // for each file. They go after the existing ones, and a file picked twice gets two rows.
    QList<CompanyFileData> added;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // The picker reports the size; the content is read only when the application is sent.
        added << CompanyFileData::fromPicked(info.fileName(), info.absoluteFilePath(), info.size());
    }
    if (added.isEmpty())
        return;
    QBindable<QList<CompanyFileData>> list = listOf(m_index);
    list.setValue(list.value() + added);
}

void PartnerCertificatesSection::removeAt(int row)
{
    QBindable<QList<CompanyFileData>> list = listOf(m_index);
    QList<CompanyFileData> files = list.value();
    // A queued removal may arrive after the list has shrunk. With two files, two quick requests
    // for row 1 remove one file; the second finds a size of 1 and is ignored.
    if (row < 0 || row >= files.size())
        return;
    files.removeAt(row);
    list.setValue(files);
}

void PartnerCertificatesSection::clearAll()
{
    // Queued like the removal of a row, so the list and this button's visibility change only after
    // the press handler has returned.
    QMetaObject::invokeMethod(
        this, [this] { listOf(m_index).setValue(QList<CompanyFileData>()); }, Qt::QueuedConnection);
}

void PartnerCertificatesSection::toggleExpanded()
{
    // Forward to expanded unless fully expanded, else back to collapsed.
    const bool expand = m_collapse->currentValue().toReal() != 1.0;
    // Holds the target state from the start of the animation, not its progress. showExpansion()
    // uses it to show the table from the first frame when opening.
    m_expanded = expand;
    m_collapse->stop();
    // Starting from the current value avoids a jump. A click while folding at 0.4 runs from 0.4
    // back to 1.0, still over the full kCollapseMs.
    m_collapse->setStartValue(m_collapse->currentValue());
    m_collapse->setEndValue(expand ? 1.0 : 0.0);
    m_collapse->start();
}

void PartnerCertificatesSection::showExpansion(qreal value)
{
    // The table shrinks from its bottom edge; the arrow turns upside down as it opens.
    auto *holder = findChild<QWidget *>(QStringLiteral("tableHolder"));
    if (holder) {
        // The height comes from the table's size hint: a hint of 120 at value 0.5 limits the
        // holder to 60 pixels. At 1.0 the limit is lifted altogether, so the layout may give the
        // table more than its hint.
        const int full = m_table ? m_table->sizeHint().height() : 0;
        const bool open = value >= 1.0;
        holder->setMaximumHeight(open ? QWIDGETSIZE_MAX : int(full * value));
    }
    if (m_table)
        m_table->setVisible(m_expanded || value > 0.0);
    QTransform turn;
    // The downward chevron is turned by 180 degrees times the value: 0 points down, 0.5 is a
    // quarter turn and 1.0 points up, like the icon set in the constructor.
    turn.rotate(180.0 * value);
    const QPixmap arrow = styles().icons().chevronDown.pixmap(30, styles().colors().mutedTextColor);
    static_cast<QLabel *>(m_arrow)->setPixmap(arrow.transformed(turn, Qt::SmoothTransformation));
}

void PartnerCertificatesSection::onUploadPressed()
{
    const QString filter = QStringLiteral("Documents (*.pdf *.jpg *.jpeg *.png)");
    // Cancelling the dialog gives an empty list, which leaves the form as it is.
    const QStringList paths = QFileDialog::getOpenFileNames(window(), Tr::constantUpload(), {}, filter);
    if (!paths.isEmpty())
        addPickedFiles(paths);
}
