// A reply's remark in a tooltip shown by hand.
void plantedRemark(QWidget *over, const QPoint &at, const QString &remark)
{
    QToolTip::showText(at, remark, over);
}
