// A lead's name in a label that guesses its format, and in a tooltip as it stands.
void plantedLeadName(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(name, parent);
    label->setToolTip(name);
}
