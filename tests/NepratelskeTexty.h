#pragma once

// Lyrics files that once froze the player or ate its memory, made here byte for byte as they were found
// (megabytes each, too large to keep as files).

#include <QByteArray>

// Deep nesting: a line of 200,000 "[" and as many "]", one of 200,000 "<" and ">", one of 100,000
// "[ti:", one of 100,000 "<00:0" (1.7 MB).
inline QByteArray HlubokeZavorky() {
    return "t05\r\n===\r\n" + QByteArray(200000, '[') + "00:01.00" + QByteArray(200000, ']') + "\r\n" +
           "[00:02.00]" + QByteArray(200000, '<') + "00:03.00" + QByteArray(200000, '>') + "\r\n" +
           QByteArray("[ti:").repeated(100000) + "]\r\n" + "[00:04.00]" +
           QByteArray("<00:0").repeated(100000) + "\r\n";
}

// 100,000 untimed lines (2.2 MB).
inline QByteArray StoTisicRadku() {
    QByteArray text = "t07\r\n===\r\n\r\n";
    for (int i = 0; i < 100000; ++i)
        text += "Radek " + QByteArray::number(i) + " la la la\r\n";
    return text;
}

// 100,000 timed lines, one every 10 ms (3.2 MB).
inline QByteArray StoTisicCasovanychRadku() {
    QByteArray text = "t\r\n=\r\n";
    for (int i = 0; i < 100000; ++i) {
        const int cs = i % 100;
        const int s = i / 100;
        text += '[' + QByteArray::number(s / 60).rightJustified(2, '0') + ':' +
                QByteArray::number(s % 60).rightJustified(2, '0') + '.' +
                QByteArray::number(cs).rightJustified(2, '0') + "]Radek " + QByteArray::number(i) +
                " la la la\r\n";
    }
    return text;
}

// 50,000 time tags and 20,000 word tags on one line, then lines of 5,000 and 40,000 header tags (1.1 MB).
inline QByteArray PadesatTisicZnacek() {
    const auto cas = [](int ms) {
        return QByteArray::number(ms / 60000).rightJustified(2, '0') + ':' +
               QByteArray::number(ms / 1000 % 60).rightJustified(2, '0') + '.' +
               QByteArray::number(ms / 10 % 100).rightJustified(2, '0');
    };
    QByteArray text = "t04\r\n===\r\n";
    for (int i = 0; i < 50000; ++i)
        text += '[' + cas(i * 30) + ']';
    text += "Text";
    for (int i = 0; i < 20000; ++i)
        text += '<' + cas(i * 10) + ">w ";
    return text + "\r\n[00:10.00]" + QByteArray("[ti:x]").repeated(5000) + "\r\n" +
           QByteArray("[ti:x]").repeated(20000) + QByteArray("[offset:+5]").repeated(20000) + "\r\n";
}

// Plain lyrics of 50 MB, and one timed line of 10 MB.
inline QByteArray PadesatMegabajtu() {
    const QByteArray radek = "Večer se snáší na náš dům, hvězdy svítí nad krajinou tichou\r\n";
    return "Song\r\n====\r\n\r\n" + radek.repeated(50 * 1024 * 1024 / radek.size());
}
inline QByteArray RadekDesetMegabajtu() {
    return "Song\r\n====\r\n[00:01.00]" + QByteArray("slovo ").repeated(10 * 1024 * 1024 / 6) + "\r\n";
}
