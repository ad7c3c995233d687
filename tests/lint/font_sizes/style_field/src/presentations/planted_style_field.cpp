// A screen that sets a kit style's size to a number.
struct PlantedStyle {
    double fontSize;
};

void plantedStyleField(PlantedStyle &style)
{
    style.fontSize = 13.75;
}
