// A file off the layout, for the format check to name.
int  planted( int a ){return a;}
