/*
 * Sums and lists runs of whole numbers in functions of very different length. The two summing
 * functions differ by one line, table() is long through its data alone, and shortOne() is a single
 * statement. A constant nested list at the end holds another long run outside any function. No
 * function calls another or reads a member, so each result is fixed. What matters here is the line
 * count of each body as much as its value, so joining, splitting or reformatting lines changes the
 * file's meaning.
 */
#include "planted_long_functions.h"

// Adds 0 to 96 in 97 separate statements and returns 96 * 97 / 2 = 4656. Counted from the opening
// brace to the closing one the body takes 101 lines, one more than atLimit(). A loop would give
// the same sum but not the same length.
int PlantedLongFunctions::overLimit()
{
    int total = 0;
    // The terms start at 0, so this one leaves the sum as it is and adds just a line.
    total += 0;
    total += 1;
    total += 2;
    total += 3;
    total += 4;
    total += 5;
    total += 6;
    total += 7;
    total += 8;
    total += 9;
    total += 10;
    total += 11;
    total += 12;
    total += 13;
    total += 14;
    total += 15;
    total += 16;
    total += 17;
    total += 18;
    total += 19;
    total += 20;
    total += 21;
    total += 22;
    total += 23;
    total += 24;
    total += 25;
    total += 26;
    total += 27;
    total += 28;
    total += 29;
    total += 30;
    total += 31;
    total += 32;
    total += 33;
    total += 34;
    total += 35;
    total += 36;
    total += 37;
    total += 38;
    total += 39;
    total += 40;
    total += 41;
    total += 42;
    total += 43;
    total += 44;
    total += 45;
    total += 46;
    total += 47;
    total += 48;
    total += 49;
    total += 50;
    total += 51;
    total += 52;
    total += 53;
    total += 54;
    total += 55;
    total += 56;
    total += 57;
    total += 58;
    total += 59;
    total += 60;
    total += 61;
    total += 62;
    total += 63;
    total += 64;
    total += 65;
    total += 66;
    total += 67;
    total += 68;
    total += 69;
    total += 70;
    total += 71;
    total += 72;
    total += 73;
    total += 74;
    total += 75;
    total += 76;
    total += 77;
    total += 78;
    total += 79;
    total += 80;
    total += 81;
    total += 82;
    total += 83;
    total += 84;
    total += 85;
    total += 86;
    total += 87;
    total += 88;
    total += 89;
    total += 90;
    total += 91;
    total += 92;
    total += 93;
    total += 94;
    total += 95;
    total += 96;
    return total;
}

// Adds 0 to 95 in 96 statements and returns 95 * 96 / 2 = 4560, which is 96 less than overLimit(),
// whose last term is missing here. From brace to brace the body takes 100 lines, so one added
// line, even a blank one, makes it as long as overLimit().
int PlantedLongFunctions::atLimit()
{
    int total = 0;
    total += 0;
    total += 1;
    total += 2;
    total += 3;
    total += 4;
    total += 5;
    total += 6;
    total += 7;
    total += 8;
    total += 9;
    total += 10;
    total += 11;
    total += 12;
    total += 13;
    total += 14;
    total += 15;
    total += 16;
    total += 17;
    total += 18;
    total += 19;
    total += 20;
    total += 21;
    total += 22;
    total += 23;
    total += 24;
    total += 25;
    total += 26;
    total += 27;
    total += 28;
    total += 29;
    total += 30;
    total += 31;
    total += 32;
    total += 33;
    total += 34;
    total += 35;
    total += 36;
    total += 37;
    total += 38;
    total += 39;
    total += 40;
    total += 41;
    total += 42;
    total += 43;
    total += 44;
    total += 45;
    total += 46;
    total += 47;
    total += 48;
    total += 49;
    total += 50;
    total += 51;
    total += 52;
    total += 53;
    total += 54;
    total += 55;
    total += 56;
    total += 57;
    total += 58;
    total += 59;
    total += 60;
    total += 61;
    total += 62;
    total += 63;
    total += 64;
    total += 65;
    total += 66;
    total += 67;
    total += 68;
    total += 69;
    total += 70;
    total += 71;
    total += 72;
    total += 73;
    total += 74;
    total += 75;
    total += 76;
    total += 77;
    total += 78;
    total += 79;
    total += 80;
    total += 81;
    total += 82;
    total += 83;
    total += 84;
    total += 85;
    total += 86;
    total += 87;
    total += 88;
    total += 89;
    total += 90;
    total += 91;
    total += 92;
    total += 93;
    total += 94;
    total += 95;
    return total;
}

// Builds a list of 116 numbers, 0 to 115, where the value at an index is the index itself: at(40)
// is 40. The body runs to 120 lines from brace to brace, longer than overLimit(), yet it holds one
// statement.
QList<int> PlantedLongFunctions::table()
{
    // The whole list is one braced initializer with a row to a line. The row comments keep the
    // formatter from packing several values on a line, so they hold the length as well.
    return {
        0,   // row 0
        1,   // row 1
        2,   // row 2
        3,   // row 3
        4,   // row 4
        5,   // row 5
        6,   // row 6
        7,   // row 7
        8,   // row 8
        9,   // row 9
        10,  // row 10
        11,  // row 11
        12,  // row 12
        13,  // row 13
        14,  // row 14
        15,  // row 15
        16,  // row 16
        17,  // row 17
        18,  // row 18
        19,  // row 19
        20,  // row 20
        21,  // row 21
        22,  // row 22
        23,  // row 23
        24,  // row 24
        25,  // row 25
        26,  // row 26
        27,  // row 27
        28,  // row 28
        29,  // row 29
        30,  // row 30
        31,  // row 31
        32,  // row 32
        33,  // row 33
        34,  // row 34
        35,  // row 35
        36,  // row 36
        37,  // row 37
        38,  // row 38
        39,  // row 39
        40,  // row 40
        41,  // row 41
        42,  // row 42
        43,  // row 43
        44,  // row 44
        45,  // row 45
        46,  // row 46
        47,  // row 47
        48,  // row 48
        49,  // row 49
        50,  // row 50
        51,  // row 51
        52,  // row 52
        53,  // row 53
        54,  // row 54
        55,  // row 55
        56,  // row 56
        57,  // row 57
        58,  // row 58
        59,  // row 59
        60,  // row 60
        61,  // row 61
        62,  // row 62
        63,  // row 63
        64,  // row 64
        65,  // row 65
        66,  // row 66
        67,  // row 67
        68,  // row 68
        69,  // row 69
        70,  // row 70
        71,  // row 71
        72,  // row 72
        73,  // row 73
        74,  // row 74
        75,  // row 75
        76,  // row 76
        77,  // row 77
        78,  // row 78
        79,  // row 79
        80,  // row 80
        81,  // row 81
        82,  // row 82
        83,  // row 83
        84,  // row 84
        85,  // row 85
        86,  // row 86
        87,  // row 87
        88,  // row 88
        89,  // row 89
        90,  // row 90
        91,  // row 91
        92,  // row 92
        93,  // row 93
        94,  // row 94
        95,  // row 95
        96,  // row 96
        97,  // row 97
        98,  // row 98
        99,  // row 99
        100, // row 100
        101, // row 101
        102, // row 102
        103, // row 103
        104, // row 104
        105, // row 105
        106, // row 106
        107, // row 107
        108, // row 108
        109, // row 109
        110, // row 110
        111, // row 111
        112, // row 112
        113, // row 113
        114, // row 114
        115, // row 115
    };
}

// One statement and a fixed result, the short counterpart to the functions above.
int PlantedLongFunctions::shortOne()
{
    return 1;
}

// One inner list of 110 values, 0 to 109, set in five lines of 22. So rows.size() is 1 and
// rows.at(0).size() is 110. Being const at namespace scope it is private to this source file, and
// it is built when the program or library loads.
const QList<QList<int>> rows = {
    {
        0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,  14,  15,  16,  17,  18,  19,  20,  21,
        22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,  35,  36,  37,  38,  39,  40,  41,  42,  43,
        44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56,  57,  58,  59,  60,  61,  62,  63,  64,  65,
        66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,  79,  80,  81,  82,  83,  84,  85,  86,  87,
        88, 89, 90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
    },
};
