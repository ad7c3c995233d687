// A label class that guesses its format, a label by value, and a tooltip with a title as it stands.
class PlantedTitle final : public QLabel {
public:
    explicit PlantedTitle(const QString &title) : QLabel(title) { setTextFormat(Qt::AutoText); }
};

void plantedTitle(QWidget *parent, const QString &title, const QString &subtitleOfTheRecordAsTheServerSentIt)
{
    QLabel shown(title, parent);
    parent->setToolTip(title + QStringLiteral(" / ") + subtitleOfTheRecordAsTheServerSentIt + QStringLiteral(" / ")
                       + title);
}
