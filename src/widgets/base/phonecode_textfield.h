#pragma once

#include "data/models/remote/country_remote_model.h"
#include "vd_pop_up_panel.h"

#include <QPointer>
#include <QProperty>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class PhonecodeCountriesSuggestionsWidget;
class VDTextController;
namespace textfields {
class VDTextField;
}

struct PhonecodeTextfieldParams {
    // The chosen dialling code, exactly as a country's `phonecode`; empty for none. Owned by
    // the caller, required.
    QProperty<QString> *phoneCode = nullptr;
    VDTextController *controller = nullptr;    // the number; owned by the caller
    QString initialText;                       // the number when no controller is given
    std::optional<CountryRemoteModel> country; // its code is taken when the list closes without a choice
    QString hintText;
    QString labelText;
    std::function<void(const QString &)> onChanged;
    VDTextValidator validator;
    bool enabled = true;
    bool filled = false;
    std::optional<int> fontWeight;
    std::optional<QMargins> contentPadding;
    VDFieldBorders borders;
    int flagSpacing = 0;
    QMargins phoneCodePadding{0, 1, 0, 0};
    // Where the field is put in its scrolling parent when it takes the focus, as a share of the
    // visible height; -1 leaves the scrolling alone.
    qreal scrollAlignment = 0.3;
};

// The kit's phone number input: a digits-only field led by the flag and dialling code of the
// chosen country. A click on the flag opens a searchable list of the countries; Ctrl+V with a
// whole international number splits it into code and number.
class PhonecodeTextfield final : public QWidget {
    Q_OBJECT
public:
    explicit PhonecodeTextfield(PhonecodeTextfieldParams params, QWidget *parent = nullptr);
    ~PhonecodeTextfield() override;

    [[nodiscard]] textfields::VDTextField *field() const { return m_field; }
    // The first country in list order whose code is the chosen one, or none.
    [[nodiscard]] std::optional<CountryRemoteModel> shownCountry() const;
    [[nodiscard]] bool showsLeadingPart() const { return m_leading != nullptr; }
    [[nodiscard]] bool isLoading() const { return m_isLoading; }
    [[nodiscard]] PhonecodeCountriesSuggestionsWidget *suggestions() const;
    [[nodiscard]] QWidget *flagArea() const { return m_flagArea; }

    void showCountriesSuggestions();
    // Closes the list: the given country's code is taken; none keeps the code.
    void hideCountriesSuggestions(const std::optional<CountryRemoteModel> &country);
    // What Ctrl+V in the number does.
    QCoro::Task<void> handlePasteEvent();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildLeading();
    void setNumber(const QString &number);
    void setLoading(bool loading);
    void scrollIntoView();

    PhonecodeTextfieldParams m_params;
    textfields::VDTextField *m_field;
    QWidget *m_leading = nullptr;
    QWidget *m_flagArea = nullptr;
    QWidget *m_veil;
    bool m_isLoading = false;
    bool m_leadingBuilt = false;
    QString m_leadingKey;
    QPointer<PhonecodeCountriesSuggestionsWidget> m_suggestions;
    QPropertyNotifier m_codeNotifier;
};
