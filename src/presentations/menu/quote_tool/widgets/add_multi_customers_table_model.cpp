/*
 * Presents the import controller's customer list to a table view without keeping a copy of it: row
 * counts and cell texts are read from the controller at each call, and an edit goes back as a
 * whole changed row through updateCustomer(). What the model does hold is the countries list with
 * its load state, the entries of the latest check and the header texts, and each has a method that
 * replaces it and tells the views. The countries state decides how phone cells read and whether
 * they can be edited. After the controller's list changes as a whole, reload() has to follow,
 * since the model does not watch the list itself.
 */
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_model.h"

#include "presentations/menu/quote_tool/widgets/add_multi_customers_style.h"

#include "l10n/caption_word_order.h"
#include "widgets/base/plain_label.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_table_widths.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"
#include "functions/phone_code_and_number_separator.h"
#include "widgets/base/vd_country_flag_viewer_widget.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

AddMultiCustomersTableModel::AddMultiCustomersTableModel(AddMultiCustomersWidgetController *controller, QObject *parent)
    : QAbstractTableModel(parent), m_controller(controller), m_headers(AddMultiCustomersTableWidths::headers())
{
}

QString AddMultiCustomersTableModel::addressShown(const CustomerInfoEntity &row)
{
    // An address of white space alone counts as empty here. setData() uses the same test, so the
    // two must stay in step.
    if (row.address.trimmed().isEmpty() && row.country)
        return row.country->countryName.toUpper();
    return row.address;
}

AddMultiCustomersTableModel::PhoneShown
AddMultiCustomersTableModel::phoneShown(const QString &phone, const std::optional<CountryRemoteModel> &rowCountry,
                                        const QList<CountryRemoteModel> &countries)
{
    QStringList codes;
    codes.reserve(countries.size());
    for (const CountryRemoteModel &country : countries)
        codes.append(country.phonecode);
    const PhoneCodeAndNumber split = phoneCodeAndNumberSeparator(phone, codes);
    PhoneShown shown;
    // Without a split the whole trimmed phone is the number, and the code then comes from the
    // row's country if it has one. With a country code of 44, a short "5551234" shows as code 44
    // and number 5551234.
    shown.number = split.number.value_or(phone.trimmed());
    // A code found in the number itself goes before the row country's, so a foreign number keeps
    // its own code.
    if (split.phoneCode && !split.phoneCode->isEmpty())
        shown.phoneCode = *split.phoneCode;
    else if (rowCountry)
        shown.phoneCode = rowCountry->phonecode;
    return shown;
}

std::optional<CountryRemoteModel>
AddMultiCustomersTableModel::countryOfPhoneCode(const QString &phoneCode, const QList<CountryRemoteModel> &countries)
{
    if (phoneCode.isEmpty())
        return std::nullopt;
    // Several countries can share a dialling code; the one listed first stands for all of them.
    for (const CountryRemoteModel &country : countries)
        if (country.phonecode == phoneCode)
            return country;
    return std::nullopt;
}

QPixmap AddMultiCustomersTableModel::flagPixmap(const QString &iso2)
{
    // Shared by all models and kept for the life of the program. Pixmaps belong to the GUI thread,
    // so this must be called there.
    static QHash<QString, QPixmap> cache;
    const std::optional<QString> path = VDCountryFlagViewerWidget::flagAssetPath(iso2);
    if (!path)
        return {};
    if (const auto found = cache.constFind(*path); found != cache.constEnd())
        return *found;
    const QPixmap source(*path);
    QPixmap flag;
    if (!source.isNull()) {
        // A new pixmap's content is undefined, so it is made transparent first; the corners
        // outside the rounded clip keep that transparency.
        flag = QPixmap(AddMultiCustomersStyle::defaults().flag.width, AddMultiCustomersStyle::defaults().flag.height);
        flag.fill(Qt::transparent);
        // The painter goes out of scope with this block, so painting has ended before the flag is
        // copied into the cache.
        QPainter painter(&flag);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(
            QRectF(0, 0, AddMultiCustomersStyle::defaults().flag.width, AddMultiCustomersStyle::defaults().flag.height),
            AddMultiCustomersStyle::defaults().flag.radius, AddMultiCustomersStyle::defaults().flag.radius);
        painter.setClipPath(clip);
        painter.drawPixmap(flag.rect(), source.scaled(flag.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // A null flag is stored too, so an image that failed to load is not tried again at each
    // repaint.
    cache.insert(*path, flag);
    return flag;
}

AddMultiCustomersTableModel::PhoneCellView AddMultiCustomersTableModel::phoneCellView(VDCountriesSource::State state)
{
    switch (state) {
    case VDCountriesSource::State::loaded: return PhoneCellView::field;
    case VDCountriesSource::State::loading: return PhoneCellView::loading;
    case VDCountriesSource::State::failed: return PhoneCellView::failed;
    // The states are listed without a default, so that a compiler can warn when a new one is
    // added; idle falls through to the plain view.
    case VDCountriesSource::State::idle: break;
    }
    return PhoneCellView::plain;
}

void AddMultiCustomersTableModel::setCountries(QList<CountryRemoteModel> countries, VDCountriesSource::State state)
{
    m_countries = std::move(countries);
    m_countriesState = state;
    // With no rows the lower corner would be an invalid index, so nothing is sent.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::DisplayRole, Qt::DecorationRole, phoneCodeRole, phoneNumberRole});
}

void AddMultiCustomersTableModel::setEntries(QList<CustomerDataErrorEntry> entries)
{
    // Entries point at rows by index, so they fit the row list they were checked against. The list
    // is replaced as a whole, which also clears the marks of errors that are gone.
    m_entries = std::move(entries);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::ToolTipRole, hasErrorRole});
}

void AddMultiCustomersTableModel::reload()
{
    // The controller's list has changed by the time this runs. The reset makes the views drop
    // their old indexes and ask for the row count again; the check's entries stay until the next
    // setEntries().
    beginResetModel();
    m_headers = AddMultiCustomersTableWidths::headers();
    endResetModel();
}

int AddMultiCustomersTableModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children in a table, hence 0 for a valid parent. A destroyed controller also
    // gives an empty table.
    return parent.isValid() || !m_controller ? 0 : static_cast<int>(m_controller->customers().size());
}

int AddMultiCustomersTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kCustomerColumnCount;
}

QVariant AddMultiCustomersTableModel::data(const QModelIndex &index, int role) const
{
    // The row is tested against the live count, because the controller's list may have shrunk
    // since the view got this index.
    if (!index.isValid() || !m_controller || index.row() >= rowCount())
        return {};
    const CustomerInfoEntity &row = m_controller->customers().at(index.row());
    const CustomerColumnEnum column = columnAt(index.column());
    switch (role) {
    case Qt::DisplayRole:
        if (isCustomerPhoneColumn(column)) {
            switch (phoneView()) {
            case PhoneCellView::plain: return row.text(column);
            case PhoneCellView::loading:
            case PhoneCellView::failed: return QString(); // the cell's placeholder or Retry covers it
            case PhoneCellView::field: break;
            }
            const PhoneShown shown = phoneShown(row.text(column), row.country, m_countries);
            // With no number the code stands alone, so an empty phone in a row that has a country
            // shows that country's code.
            return shown.number.isEmpty()
                       ? shown.phoneCode
                       : (shown.phoneCode.isEmpty() ? shown.number : shown.phoneCode + QLatin1Char(' ') + shown.number);
        }
        return column == CustomerColumnEnum::address ? addressShown(row) : row.text(column);
    // The editor starts from the shown address, capitals included; setData() recognises that text
    // when it comes back unchanged.
    case Qt::EditRole: return column == CustomerColumnEnum::address ? addressShown(row) : row.text(column);
    case Qt::DecorationRole: {
        // The row carries its own country, so this flag does not wait for the countries list as
        // the phone flags do.
        if (column == CustomerColumnEnum::country && row.country) {
            const QPixmap flag = flagPixmap(row.country->iso2);
            return flag.isNull() ? QVariant() : QVariant(flag);
        }
        if (!isCustomerPhoneColumn(column) || phoneView() != PhoneCellView::field)
            return {};
        // The flag follows the code that is shown, not the row's country: a number with its own
        // foreign code gets the flag of that code.
        const auto country =
            countryOfPhoneCode(phoneShown(row.text(column), row.country, m_countries).phoneCode, m_countries);
        const QPixmap flag = country ? flagPixmap(country->iso2) : QPixmap();
        return flag.isNull() ? QVariant() : QVariant(flag);
    }
    case phoneCodeRole: return phoneShown(row.text(column), row.country, m_countries).phoneCode;
    case phoneNumberRole: return phoneShown(row.text(column), row.country, m_countries).number;
    case hasExistingAccountRole: {
        if (column != CustomerColumnEnum::primaryEmail)
            return false;
        const auto entry = AddMultiCustomersChecks::firstOf(m_entries, index.row(), column);
        // Both parts are needed: an "already exists" entry without a customer has no account to
        // show and keeps its plain tool tip.
        return entry && entry->value == CustomerDataErrorEnum::primaryEmailAlreadyExists && entry->customer.has_value();
    }
    case Qt::ToolTipRole: {
        const auto entry = AddMultiCustomersChecks::firstOf(m_entries, index.row(), column);
        // An existing account shows as its card instead (the table's hover card).
        if (!entry || (entry->value == CustomerDataErrorEnum::primaryEmailAlreadyExists && entry->customer))
            return {};
        return PlainLabel::toolTip(AddMultiCustomersChecks::message(*entry));
    }
    case hasErrorRole: return AddMultiCustomersChecks::firstOf(m_entries, index.row(), column).has_value();
    case Qt::TextAlignmentRole: return Qt::AlignCenter;
    case Qt::FontRole: return AddMultiCustomersTableWidths::valueFont();
    default: return {};
    }
}

QVariant AddMultiCustomersTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return CaptionWordOrder::rowNumber(section + 1);
        if (role == Qt::TextAlignmentRole)
            return Qt::AlignCenter;
        return {};
    }
    if (role == Qt::DisplayRole)
        return m_headers.value(section);
    if (role == Qt::TextAlignmentRole)
        return Qt::AlignCenter;
    return {};
}

Qt::ItemFlags AddMultiCustomersTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // A phone is edited with its code, which needs the countries list.
    if (isCustomerPhoneColumn(columnAt(index.column())) && phoneView() != PhoneCellView::field)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool AddMultiCustomersTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_controller || index.row() >= rowCount())
        return false;
    // A copy is changed in one field and handed back whole, so a refused edit leaves the
    // controller's row untouched.
    CustomerInfoEntity row = m_controller->customers().at(index.row());
    const QString text = value.toString();
    switch (columnAt(index.column())) {
    case CustomerColumnEnum::companyName: row.companyName = text; break;
    case CustomerColumnEnum::primaryEmail: row.primaryEmail = text; break;
    case CustomerColumnEnum::secondaryEmail: row.secondaryEmail = text; break;
    case CustomerColumnEnum::currency: row.currency = text; break;
    case CustomerColumnEnum::companyWebsite: row.companyWebsite = text; break;
    case CustomerColumnEnum::personName: row.personName = text; break;
    case CustomerColumnEnum::telephone: row.telephone = text.trimmed(); break;
    case CustomerColumnEnum::mobile: row.mobile = text.trimmed(); break;
    case CustomerColumnEnum::whatsapp: row.whatsapp = text.trimmed(); break;
    case CustomerColumnEnum::designation: row.designation = text; break;
    case CustomerColumnEnum::address:
        // The shown capitals of the country are no address of the user's.
        if (text == addressShown(row) && row.address.trimmed().isEmpty())
            return false;
        row.address = text;
        break;
    case CustomerColumnEnum::country: {
        const QString typed = text.trimmed();
        const CountryRemoteModel *found = nullptr;
        // Only names from the list are accepted, so no country can be set while the list is empty.
        for (const CountryRemoteModel &country : m_countries)
            if (!typed.isEmpty() && country.countryName.compare(typed, Qt::CaseInsensitive) == 0) {
                // This points into m_countries; the row takes its own copy of the country before
                // updateCustomer() runs.
                found = &country;
                break;
            }
        if (!found)
            return false;
        const QString previous = row.country ? row.country->countryName.trimmed() : QString();
        const QString address = row.address.trimmed();
        // An address that was empty or just the former country's name follows the new one:
        // "GERMANY" becomes "FRANCE" when the row moves from Germany to France, while a street
        // address stays.
        if (address.isEmpty() || address.compare(previous, Qt::CaseInsensitive) == 0)
            row.address = found->countryName.toUpper();
        row.country = *found;
        m_controller->updateCustomer(index.row(), row);
        // The whole row is announced, because the address and the phone cells' codes and flags
        // depend on the country too. The return skips the single-cell ending below.
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
        return true;
    }
    }
    // The controller is updated before the signal, since views answer it by reading data(), which
    // reads the controller.
    m_controller->updateCustomer(index.row(), row);
    emit dataChanged(index, index);
    return true;
}
