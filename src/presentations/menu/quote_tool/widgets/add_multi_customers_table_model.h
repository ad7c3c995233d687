#pragma once

#include "data/models/remote/country_remote_model.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_checks.h"
#include "presentations/menu/quote_tool/widgets/add_multi_customers_widget_controller.h"
#include "presentations/menu/quote_tool/widgets/customer_info_entity.h"
#include "widgets/base/vd_countries_source.h"

#include <QAbstractTableModel>
#include <QPixmap>
#include <QPointer>

// The bulk import's rows as a table of twelve columns over the import controller's row list:
// every cell edits its row in place, the address column follows the row's country, and the
// cells of the latest check's entries carry their message and error mark.
class AddMultiCustomersTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        hasErrorRole = Qt::UserRole + 1,
        // Phone columns: the dialling code the cell shows (split off the number, else the row
        // country's) and the number without it.
        phoneCodeRole,
        phoneNumberRole,
        // Primary e-mail column: the row's "already exists" entry carries an existing account.
        hasExistingAccountRole,
    };

    // What a phone cell shows, by the state of the countries list: the number with its code
    // (editable) once the list is in, a shimmering placeholder while it loads, Retry when the load
    // failed, and the stored text as it stands while no load was asked for.
    enum class PhoneCellView { field, loading, failed, plain };
    [[nodiscard]] static PhoneCellView phoneCellView(VDCountriesSource::State state);

    // A phone cell as shown: the code found at the start of a number of 10 characters or more,
    // else the row country's code; the rest as the number.
    struct PhoneShown {
        QString phoneCode;
        QString number;
    };
    [[nodiscard]] static PhoneShown phoneShown(const QString &phone,
                                               const std::optional<CountryRemoteModel> &rowCountry,
                                               const QList<CountryRemoteModel> &countries);
    // The first country of the list with that dialling code.
    [[nodiscard]] static std::optional<CountryRemoteModel>
    countryOfPhoneCode(const QString &phoneCode, const QList<CountryRemoteModel> &countries);
    // A country's flag at the cells' size; null when the app has no flag for its code.
    [[nodiscard]] static QPixmap flagPixmap(const QString &iso2);

    explicit AddMultiCustomersTableModel(AddMultiCustomersWidgetController *controller, QObject *parent = nullptr);

    [[nodiscard]] static CustomerColumnEnum columnAt(int column) { return static_cast<CustomerColumnEnum>(column); }
    // What the address cell shows: the row's address, or the country's name in capitals while
    // the address is empty.
    [[nodiscard]] static QString addressShown(const CustomerInfoEntity &row);

    void setEntries(QList<CustomerDataErrorEntry> entries);
    [[nodiscard]] const QList<CustomerDataErrorEntry> &entries() const { return m_entries; }
    [[nodiscard]] const QList<CountryRemoteModel> &countries() const { return m_countries; }
    // The countries list and the state of its load, as the phone cells follow them.
    void setCountries(QList<CountryRemoteModel> countries, VDCountriesSource::State state);
    [[nodiscard]] PhoneCellView phoneView() const { return phoneCellView(m_countriesState); }
    // The row list changed as a whole.
    void reload();

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The country column takes a country's name (any letter case) and refuses any other text.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    QPointer<AddMultiCustomersWidgetController> m_controller;
    QList<CustomerDataErrorEntry> m_entries;
    QList<CountryRemoteModel> m_countries;
    VDCountriesSource::State m_countriesState = VDCountriesSource::State::idle;
    QStringList m_headers;
};
