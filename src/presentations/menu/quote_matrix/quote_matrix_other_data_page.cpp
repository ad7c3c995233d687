#include "quote_matrix_other_data_page.h"

#include "l10n/app_date_format.h"
#include "l10n/caption_word_order.h"
#include "widgets/base/plain_label.h"
#include "l10n/text_accessors.h"
#include "quote_matrix_texts.h"
#include "widgets/shared/list_page/list_page_result_stack.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "controllers/auth_controller.h"
#include "controllers/catalog/filters_controller.h"
#include "controllers/quote_order_matrix/quote_matrix_controller.h"
#include "controllers/root_controller.h"
#include "core/coalesced_change_watch.h"
#include "core/detached_task.h"
#include "functions/format_text.h"
#include "functions/quote_matrix/quote_matrix_quote_search.h"
#include "widgets/base/highlighted_text_painter.h"
#include "functions/string_advanced_contains.h"
#include "widgets/base/buttons/vd_buttons.h"
#include "widgets/base/buttons/vd_tertiary_text_button.h"
#include "widgets/base/no_result_found_widget.h"

#include <QCoroFuture>
#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kOtherLoaderRows = 14;
const QString kOtherDash = QStringLiteral("\u2013");
constexpr int kOtherRoleCaption = Qt::UserRole + 1;
constexpr int kOtherRoleCells = Qt::UserRole + 2;

FiltersController &otherTabFilters()
{
    return FiltersController::instance(SideBarSections::name(SideBarEnum::quoteMatrix));
}

QString otherRangeCaption(const DateRange &range)
{
    const auto day = [](const std::optional<QDateTime> &at) {
        return at ? AppDateFormat::format(*at, QStringLiteral("dd MMM, yyyy")) + QStringLiteral(" (")
                        + AppDateFormat::formatEnUs(at->date(), QStringLiteral("ddd")) + QLatin1Char(')')
                  : kOtherDash;
    };
    if (range.startDate == range.endDate)
        return day(range.startDate);
    return day(range.startDate) + QStringLiteral(" \u2013 ") + day(range.endDate);
}

QString otherQuantityText(const std::optional<QString> &text)
{
    if (!text || text->trimmed().isEmpty())
        return kOtherDash;
    FormatTextOptions options;
    options.isQuantity = true;
    return formatText(text->trimmed(), options);
}

// Column widths: "#" 60, name 6 shares, quantity 2 (product tab only), amount 3, frequency 2.
QList<QRectF> otherColumns(const QRectF &row, bool quantity)
{
    const QList<qreal> shares = quantity ? QList<qreal>{6, 2, 3, 2} : QList<qreal>{6, 3, 2};
    const qreal gap = 10, indent = 14;
    const qreal flexible = row.width() - 2 * indent - 60 - gap * shares.size();
    qreal total = 0;
    for (qreal s : shares)
        total += s;
    QList<QRectF> out{QRectF(row.left() + indent, row.top(), 60, row.height())};
    qreal x = row.left() + indent + 60 + gap;
    for (qreal s : shares) {
        const qreal w = flexible * s / total;
        out.append(QRectF(x, row.top(), w, row.height()));
        x += w + gap;
    }
    return out;
}

class QuoteMatrixOtherRowDelegate final : public QStyledItemDelegate {
public:
    QuoteMatrixOtherRowDelegate(bool quantity, QObject *parent) : QStyledItemDelegate(parent), m_quantity(quantity) {}
    void setSearchText(const QString &text) { m_searchText = text; }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const AppColors &colors = styles().colors();
        painter->save();
        const QString caption = index.data(kOtherRoleCaption).toString();
        if (!caption.isEmpty()) {
            painter->setFont(AppTextStyle{colors.accentColor, 500, AppTypeScale::bodyLarge}.font());
            painter->setPen(colors.accentColor);
            painter->drawText(QRectF(option.rect).adjusted(14, 0, -14, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
            painter->restore();
            return;
        }
        const QStringList cells = index.data(kOtherRoleCells).toStringList();
        const QList<QRectF> rects = otherColumns(QRectF(option.rect), m_quantity);
        if (cells.isEmpty()) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppColors::withOpacity(colors.mutedTextColor, 0.4));
            for (int c = 1; c < rects.size(); ++c)
                painter->drawRoundedRect(
                    QRectF(rects[c].left(), rects[c].center().y() - 13, rects[c].width() * 0.8, 26), 13, 13);
            painter->restore();
            return;
        }
        for (int c = 0; c < rects.size() && c < cells.size(); ++c) {
            const bool amount = c == rects.size() - 2;
            const AppTextStyle style{colors.textColor, amount ? 700 : 400, 14};
            // Every cell but "#" marks the page's search.
            paintHighlightedText(painter, rects[c].toRect(), cells[c], c == 0 ? QString() : m_searchText, style,
                                 Qt::AlignLeft | Qt::AlignVCenter);
        }
        painter->setPen(QPen(AppColors::withOpacity(colors.mutedTextColor, 0.75), 0.325));
        painter->drawLine(QLineF(QRectF(option.rect).bottomLeft(), QRectF(option.rect).bottomRight()));
        painter->restore();
    }
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return QSize(option.rect.width(), 46);
    }

private:
    bool m_quantity;
    QString m_searchText;
};

QString quoteOtherFailureTitle(const QString &tab)
{
    return tab == QLatin1String("product")   ? Tr::constantFailedToLoadTheProductsDetails()
           : tab == QLatin1String("company") ? Tr::constantFailedToLoadTheCompaniesDetails()
           : tab == QLatin1String("country") ? Tr::constantFailedToLoadTheCountriesDetails()
                                             : Tr::constantFailedToLoadTheAMUsersDetails();
}

QString quoteOtherEmptyTitle(const QString &tab)
{
    return tab == QLatin1String("product")   ? Tr::constantNoProductsFound()
           : tab == QLatin1String("company") ? Tr::constantNoCompaniesFound()
           : tab == QLatin1String("country") ? Tr::constantNoCountriesFound()
                                             : Tr::constantNoAMUsersFound();
}

} // namespace

double QuoteMatrixOtherDataPage::numericKey(const std::optional<QString> &text)
{
    if (!text)
        return 0;
    bool ok = false;
    const double value = text->trimmed().toLower().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

QuoteMatrixOtherDataPage::QuoteMatrixOtherDataPage(QString tab, QWidget *parent)
    : QWidget(parent), m_tab(std::move(tab))
{
    const AppColors &colors = styles().colors();
    const bool quantity = m_tab == QLatin1String("product");
    for (SortColumn c : {SortColumn::name, SortColumn::quantity, SortColumn::price, SortColumn::frequency})
        m_sort.append({c, std::nullopt});

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new QWidget(this);
    auto *labels = new QHBoxLayout(m_header);
    labels->setContentsMargins(14, 4, 14, 4);
    labels->setSpacing(10);
    auto *hash = PlainLabel::make(QStringLiteral("#"), m_header);
    hash->setFont(AppTextStyle{colors.mutedTextColor, 400, AppTypeScale::bodyLarge}.font());
    hash->setFixedWidth(60);
    labels->addWidget(hash);
    const auto sortLabel = [&](const QString &text, SortColumn c, int stretch) {
        auto *button = new VDTertiaryTextButton(text, m_header);
        button->setIconGlyph(styles().icons().sort.glyph());
        button->setOnPressed([this, c] { tapSort(c); });
        labels->addWidget(button, stretch, Qt::AlignLeft);
    };
    sortLabel(Tr::constantName(), SortColumn::name, 6);
    if (quantity)
        sortLabel(Tr::constantQuantity(), SortColumn::quantity, 2);
    sortLabel(Tr::constantAmount(), SortColumn::price, 3);
    sortLabel(Tr::constantFrequency(), SortColumn::frequency, 2);
    column->addWidget(m_header);

    m_result = new ListPageResultStack(
        QuoteMatrixTexts::failureMessage(quoteOtherFailureTitle(m_tab)), Tr::constantRetry(),
        [this] {
            QuoteMatrixController &matrix = QuoteMatrixController::instance();
            if (matrix.filters().isFilteringDates())
                matrix.setFilteredOtherTabData(m_tab, std::nullopt);
            else
                matrix.setOtherTabData(m_tab, std::nullopt);
            matrix.invertRefresh();
        },
        this);
    m_model = new QStandardItemModel(this);
    m_list = new QListView(m_result);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new QuoteMatrixOtherRowDelegate(quantity, m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(true);
    m_result->setContent(m_list);

    column->addWidget(m_result, 1);

    (new CoalescedChangeWatch(this, [this] { rebuild(); }))
        ->watch(QuoteMatrixController::instance().bindableRefresh())
        .watch(AuthController::instance().bindableLoginModel());
    (new CoalescedChangeWatch(this, [this] {
        const quint64 generation = ++m_presentGeneration;
        launchDetached(present(generation), QStringLiteral("QuoteMatrixOtherDataPage"), QStringLiteral("search"));
    }))->watch(QBindable<std::optional<QString>>(otherTabFilters().bindableSearchText()));
    rebuild();
}

void QuoteMatrixOtherDataPage::rebuild()
{
    const quint64 generation = ++m_generation;
    launchDetached(load(generation), QStringLiteral("QuoteMatrixOtherDataPage"), QStringLiteral("load"));
}

QCoro::Task<void> QuoteMatrixOtherDataPage::load(quint64 generation)
{
    QPointer<QuoteMatrixOtherDataPage> self(this);
    QuoteMatrixController &matrix = QuoteMatrixController::instance();
    const QuoteOrderMatrixFiltersParamsEntity filters = matrix.filters();
    const bool dated = filters.isFilteringDates();
    const std::optional<LoginLocalModel> record = AuthController::instance().loginModel();
    const std::optional<LoginProfileLocalModel> profile = record ? record->profile : std::nullopt;
    const QString tab = m_tab;
    using Rows = QuoteMatrixController::OtherRowsResult;
    using Grouped = QuoteMatrixController::OtherGroupedResult;
    if (!dated && !matrix.otherTabData(tab)) {
        if (profile) {
            const LoginProfileLocalModel who = *profile;
            const Rows::Body body = [tab, who] { return QuoteMatrixController::instance().getOtherTabData(tab, who); };
            matrix.setOtherTabData(tab, Rows::start(body));
        } else {
            matrix.setOtherTabData(tab, Rows::ready({}));
        }
    }
    if (dated && !matrix.filteredOtherTabData(tab)) {
        if (profile) {
            const LoginProfileLocalModel who = *profile;
            const Grouped::Body body = [tab, filters, who] {
                return QuoteMatrixController::instance().getFilteredOtherTabData(tab, filters, who);
            };
            matrix.setFilteredOtherTabData(tab, Grouped::start(body));
        } else {
            matrix.setFilteredOtherTabData(tab, Grouped::ready({}));
        }
    }
    m_loading = true;
    m_model->clear();
    for (int i = 0; i < kOtherLoaderRows; ++i)
        m_model->appendRow(new QStandardItem);
    m_result->showContent();

    Sections sections;
    std::exception_ptr failure;
    try {
        if (dated) {
            const Grouped pending = *matrix.filteredOtherTabData(tab);
            const auto grouped = co_await pending.wait();
            for (const auto &bucket : grouped) {
                if (bucket.records.isEmpty())
                    continue;
                QList<Entry> entries;
                for (int i = 0; i < bucket.records.size(); ++i)
                    entries.append({i, bucket.records.at(i)});
                sections.append({bucket.range, entries});
            }
        } else {
            const Rows pending = *matrix.otherTabData(tab);
            const auto rows = co_await pending.wait();
            QList<Entry> entries;
            for (int i = 0; i < rows.size(); ++i)
                entries.append({i, rows.at(i)});
            if (!entries.isEmpty())
                sections.append({std::nullopt, entries});
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != self->m_generation)
        co_return;
    if (failure) {
        m_loading = false;
        m_data.reset();
        m_result->setFailureMessage(QuoteMatrixTexts::failureMessage(quoteOtherFailureTitle(m_tab), failure));
        m_result->showFailure();
        co_return;
    }
    m_data = sections;
    const quint64 presentGeneration = ++m_presentGeneration;
    co_await present(presentGeneration);
}

void QuoteMatrixOtherDataPage::tapSort(SortColumn column)
{
    const auto found =
        std::find_if(m_sort.begin(), m_sort.end(), [column](const auto &e) { return e.first == column; });
    auto entry = *found;
    entry.second = !(entry.second && *entry.second); // none or descending: ascending (true)
    m_sort.erase(found);
    m_sort.prepend(entry);
    const quint64 generation = ++m_presentGeneration;
    launchDetached(present(generation), QStringLiteral("QuoteMatrixOtherDataPage"), QStringLiteral("sort"));
}

QCoro::Task<void> QuoteMatrixOtherDataPage::present(quint64 generation)
{
    QPointer<QuoteMatrixOtherDataPage> self(this);
    if (!m_data)
        co_return;
    const std::optional<QString> text = otherTabFilters().searchText();
    const QString query = text ? text->trimmed() : QString();
    Sections sections = *m_data;
    if (!query.isEmpty()) {
        const QString tab = m_tab;
        for (auto &section : sections)
            section.second.removeIf([&](const Entry &e) {
                for (const auto &field : {e.row.subjectOf(tab), e.row.totalQty, e.row.totalPrice, e.row.freqCnt})
                    if (field && StringAdvancedContains::containsQuery(*field, query))
                        return false;
                return true;
            });
        sections.removeIf([](const auto &section) { return section.second.isEmpty(); });
        co_await QCoro::sleepFor(std::chrono::milliseconds(200));
        if (!self || generation != self->m_presentGeneration)
            co_return;
    }
    const auto active = m_sort.first();
    if (active.second) {
        const bool ascending = *active.second;
        const SortColumn by = active.first;
        const QString tab = m_tab;
        const auto sortAll = [by, ascending, tab](Sections input) {
            for (auto &section : input) {
                auto &entries = section.second;
                if (by == SortColumn::name) {
                    std::sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
                        const QString ka = a.row.subjectOf(tab).value_or(QString()).toLower().trimmed();
                        const QString kb = b.row.subjectOf(tab).value_or(QString()).toLower().trimmed();
                        return ascending ? ka < kb : kb < ka;
                    });
                } else {
                    const auto key = [by](const Entry &e) {
                        return numericKey(by == SortColumn::quantity ? e.row.totalQty
                                          : by == SortColumn::price  ? e.row.totalPrice
                                                                     : e.row.freqCnt);
                    };
                    std::sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
                        return ascending ? key(a) < key(b) : key(b) < key(a);
                    });
                }
            }
            return input;
        };
        QFuture<Sections> sorting = QtConcurrent::run(sortAll, sections);
        sections = co_await sorting;
        co_await QCoro::sleepFor(std::chrono::milliseconds(200));
        if (!self || generation != self->m_presentGeneration)
            co_return;
    }
    m_loading = false;
    static_cast<QuoteMatrixOtherRowDelegate *>(m_list->itemDelegate())->setSearchText(query);
    if (sections.isEmpty()) {
        if (query.isEmpty())
            m_result->showEmpty(QuoteMatrixTexts::sentenceCase(quoteOtherEmptyTitle(m_tab)), std::nullopt);
        else
            m_result->showEmpty(QString(), *text);
        co_return;
    }
    fill(sections);
    m_result->showContent();
}

void QuoteMatrixOtherDataPage::fill(const Sections &sections)
{
    const bool quantity = m_tab == QLatin1String("product");
    m_model->clear();
    for (const auto &section : sections) {
        if (section.first) {
            auto *caption = new QStandardItem;
            caption->setData(otherRangeCaption(*section.first), kOtherRoleCaption);
            m_model->appendRow(caption);
        }
        for (const Entry &e : section.second) {
            QStringList cells{CaptionWordOrder::rowNumber(e.position + 1), e.row.subjectOf(m_tab).value_or(kOtherDash)};
            if (quantity)
                cells.append(otherQuantityText(e.row.totalQty));
            const std::optional<QString> amount = QuoteMatrixQuoteSearch::amountText(e.row.totalPrice);
            cells.append(amount ? QStringLiteral("$") + *amount : kOtherDash);
            cells.append(otherQuantityText(e.row.freqCnt));
            auto *item = new QStandardItem;
            item->setData(cells, kOtherRoleCells);
            m_model->appendRow(item);
        }
    }
}

QStringList QuoteMatrixOtherDataPage::shownRows() const
{
    QStringList out;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        const QModelIndex index = m_model->index(i, 0);
        const QString caption = index.data(kOtherRoleCaption).toString();
        const QStringList cells = index.data(kOtherRoleCells).toStringList();
        out.append(!caption.isEmpty() ? caption : cells.mid(0, 2).join(QLatin1Char(' ')));
    }
    return out;
}
