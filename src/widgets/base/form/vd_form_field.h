#pragma once

#include "data/models/remote/country_remote_model.h"
#include "widgets/base/vd_style_defaults.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;
class VDFormWidgetEditor;
struct VDFormFieldSet;

// What a field edits, and so which editor the form view draws for it and what its value holds.
enum class VDFormFieldKind {
    text,             // one line; a QString
    multiLine,        // several lines; a QString
    choice,           // one of the options, offered as suggestions; the option's value
    multiChoice,      // any of the options, as chips; a QStringList of values
    phone,            // dialling code and number; "code number" as sent, or ""
    emailList,        // addresses typed apart; a QStringList of the whole addresses
    date,             // a day picked from a calendar; a QDate, invalid for none
    countryStateCity, // three linked names; a QStringList {country, state, city}
    toggle,           // on or off; a bool
    tabs,             // one of a few options, as a pill of tabs; the option's value
    widget,           // a widget of the screen's own, placed as it is; the values it tells the form, if any
};

class VDFormModel;
class QWidget;

// One option of a choice: the value the form keeps and the text the field shows.
struct VDFormOption {
    QString value;
    QString text;
    bool operator==(const VDFormOption &) const = default;
};

// A rule over a field's value: the message to show, or none when the value passes. Rules are
// the pure ones of functions/, wrapped where they take a text.
using VDFormRule = std::function<std::optional<QString>(const QVariant &value)>;

// A change a text field makes to what the user types (capitals, digits only).
using VDFormFormatter = std::function<QString(const QString &text)>;

// How one field sits in the form; a field set copies the defaults and changes a member.
struct VDFormFieldStyle : VDStyleDefaults<VDFormFieldStyle> {
    // Rows of a multi-line field (none: it grows with its text).
    std::optional<int> lines = 1;
    // Spans every column of its section.
    bool wide = false;
    // Its column's share of the section's width, beside the other columns (the first row's).
    int stretch = 1;
    // On a section's first field: the section's fixed column count (none: one per the form
    // style's column width).
    std::optional<int> sectionColumns;
    // On the first field of a section of one row: the share of the row left empty at its end.
    int sectionSpare = 0;
    // The label is the field's own (a text field's floating label, a switch's text beside it), not
    // a caption over it.
    bool labelInside = false;
    // The rows a multi-line field shows at least (none: one).
    std::optional<int> minLines;
    // The field keeps the form style's narrow width; in the first row its column takes no share.
    bool narrow = false;
    // A glow around the field, at rest until the view points at the field.
    bool glows = false;
    // The field and the one after it belong together: they share a cell, the form style's pair
    // gap between them.
    bool paired = false;
    // The text size of a tabs field's labels (none: the tab bar's own).
    std::optional<qreal> textSize;
};

// One field, declared as data: the view draws it, the model keeps its value under `key`.
struct VDFormField {
    QString key;
    VDFormFieldKind kind = VDFormFieldKind::text;
    // The catalog accessor of the caption over the field (none: no caption).
    std::function<QString()> label;
    // The hint inside the empty field (none: the label's text).
    std::function<QString()> hint;
    VDFormRule rule;
    // What a choice or multi-choice offers.
    QList<VDFormOption> options;
    // A choice also takes a text typed into it, as it stands (its value is then that text).
    bool typedChoice = false;
    // Whether the field may change while the form is edited.
    bool editable = true;
    // The days a date may take.
    QDate firstDate = QDate(1900, 1, 1);
    QDate lastDate = QDate(2100, 12, 31);
    // The captions of a country/state/city field's three parts.
    std::function<QString()> stateLabel;
    std::function<QString()> cityLabel;
    // Told of the country a country/state/city field's user picked.
    std::function<void(const std::optional<CountryRemoteModel> &)> onCountryChosen;
    // Applied in order to what the user types into a text field.
    QList<VDFormFormatter> formatters;
    // A fixed text before a text field's input (a scheme before an address).
    std::function<QString()> prefix;
    // The most characters a text field takes (none: no bound).
    std::optional<int> maxLength;
    // A multi-line text field shows the e-mail addresses in it as chips.
    bool marksEmails = false;
    // Whether the field shows for the model's values (none: always); asked again at every change.
    std::function<bool(const VDFormModel &)> shownWhen;
    // The widget a `widget` field places, a child of `parent`. It shows its value itself, taken
    // where the screen keeps it, and tells the form each value the user gives through the
    // editor's `take()`; a widget whose value stays with the screen tells none.
    std::function<QWidget *(VDFormWidgetEditor &editor, QWidget *parent)> make;
    VDFormFieldStyle style = VDFormFieldStyle::defaults();

    // A text field under its caption, with its hint (none: the caption's text).
    [[nodiscard]] static VDFormField text(QString key, std::function<QString()> label,
                                          std::function<QString()> hint = {})
    {
        VDFormField field;
        field.key = std::move(key);
        field.label = std::move(label);
        field.hint = std::move(hint);
        return field;
    }
};

// A titled group of fields; the view lays each section out as a heading (none for no title) over
// a grid whose columns follow the width, or the count its first field fixes.
struct VDFormSection {
    // No title: no heading (and no tab).
    std::function<QString()> title;
    QList<VDFormField> fields;
};

// A whole form: its sections in order, and how a read-only value is shown.
struct VDFormFieldSet {
    QList<VDFormSection> sections;
    // Shown in a read-only text field whose value is empty.
    QString emptyMark;
    // A read-only value is shown trimmed.
    bool trimShown = false;

    // Every field in order, sections flattened.
    [[nodiscard]] QList<VDFormField> fields() const
    {
        QList<VDFormField> all;
        for (const VDFormSection &section : sections)
            all.append(section.fields);
        return all;
    }
};
