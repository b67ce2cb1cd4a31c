// SPDX-FileCopyrightText: 2026 The Tembrova Velmorik developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TimeDisplay.h"

#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>

#if defined(Q_OS_WIN)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#elif defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <clocale>
#include <langinfo.h>
#endif

namespace exam {

using namespace Qt::StringLiterals;

namespace {
const QString FallbackFormat = u"HH:mm:ss"_s;

// Letters in a QTime format are fields, so literal letters (and quotes) go between quotes.
QString Quoted(const QString& literal) {
    const bool needsQuotes = std::any_of(literal.begin(), literal.end(),
                                         [](QChar c) { return c.isLetter() || c == u'\''; });
    if (!needsQuotes)
        return literal;
    QString escaped = literal;
    escaped.replace(u'\'', u"''"_s);
    return u'\'' + escaped + u'\'';
}
// A time format in Qt's notation, made of fields and the literal text between them.
struct FormatWriter {
    QString literal; // text waiting to be quoted before the next field

    void field(const QString& qt) {
        flush();
        m_out += qt;
    }
    QString finish() {
        flush();
        return m_out;
    }

private:
    void flush() {
        if (!literal.isEmpty())
            m_out += Quoted(literal);
        literal.clear();
    }
    QString m_out;
};

} // namespace

TimeDisplay::TimeDisplay(const QString& qtFormat)
    : m_format(qtFormat.isEmpty() ? FallbackFormat : qtFormat) {}

TimeDisplay TimeDisplay::fromRegionalSettings() {
    return TimeDisplay(RegionalLongTimeFormat());
}

QString TimeDisplay::format(TDateTime moment) const {
    const double fraction = moment - std::floor(moment);
    auto ms = static_cast<qint64>(std::llround(fraction * MillisecondsPerDay));
    ms -= ms % 1000;
    if (ms >= static_cast<qint64>(MillisecondsPerDay))
        ms = 0;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)).toString(m_format);
}

QString QtTimeFormatFromStrftime(const QString& posix) {
    FormatWriter format;
    for (qsizetype i = 0; i < posix.size(); ++i) {
        const QChar c = posix.at(i);
        if (c != u'%') {
            format.literal += c;
            continue;
        }
        if (++i == posix.size())
            return {};
        QChar conv = posix.at(i);
        if ((conv == u'E' || conv == u'O') && i + 1 < posix.size())
            conv = posix.at(++i); // alternative digits or era: same field
        switch (conv.unicode()) {
        case 'H':
            format.field(u"HH"_s);
            break;
        case 'k':
            format.field(u"H"_s);
            break;
        case 'I':
            format.field(u"hh"_s);
            break;
        case 'l':
            format.field(u"h"_s);
            break;
        case 'M':
            format.field(u"mm"_s);
            break;
        case 'S':
            format.field(u"ss"_s);
            break;
        case 'p':
            format.field(u"AP"_s);
            break;
        case 'P':
            format.field(u"ap"_s);
            break;
        case 'T':
            format.field(u"HH:mm:ss"_s);
            break;
        case 'R':
            format.field(u"HH:mm"_s);
            break;
        case 'r':
            format.field(u"hh:mm:ss AP"_s);
            break;
        case 'n':
            format.literal += u'\n';
            break;
        case 't':
            format.literal += u'\t';
            break;
        case '%':
            format.literal += u'%';
            break;
        default:
            return {}; // a date or zone field has no place in a time of day
        }
    }
    return format.finish();
}

QString QtTimeFormatFromWindows(const QString& picture) {
    FormatWriter format;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (c == u'\'') {
            // Quoted text stands as it is; two quotes in a row are one quote.
            for (++i; i < picture.size(); ++i) {
                if (picture.at(i) != u'\'')
                    format.literal += picture.at(i);
                else if (i + 1 < picture.size() && picture.at(i + 1) == u'\'')
                    format.literal += picture.at(++i);
                else
                    break;
            }
            continue;
        }
        // A letter repeated more than twice counts as twice.
        qsizetype run = 1;
        while (i + run < picture.size() && picture.at(i + run) == c)
            ++run;
        const bool two = run >= 2;
        switch (c.unicode()) {
        case 'h':
            format.field(two ? u"hh"_s : u"h"_s);
            break;
        case 'H':
            format.field(two ? u"HH"_s : u"H"_s);
            break;
        case 'm':
            format.field(two ? u"mm"_s : u"m"_s);
            break;
        case 's':
            format.field(two ? u"ss"_s : u"s"_s);
            break;
        case 't':
            // One letter of the marker or all of it; QTime has only the whole one.
            format.field(u"AP"_s);
            break;
        default:
            if (c.isLetter())
                return {}; // a date or era field has no place in a time of day
            format.literal += QString(run, c);
            break;
        }
        i += run - 1;
    }
    return format.finish();
}

QString WithoutTimeZone(const QString& qtFormat) {
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < qtFormat.size(); ++i) {
        const QChar c = qtFormat.at(i);
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        out += c;
    }
    return out.trimmed();
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
QString RegionalLongTimeFormat() {
    // The C library's LC_TIME time format is what "long time" means on this platform. Qt's own
    // long format appends a time zone, which the exam's clock never shows.
    const char* previous = std::setlocale(LC_TIME, nullptr);
    const QByteArray saved = previous ? QByteArray(previous) : QByteArray();
    std::setlocale(LC_TIME, "");
    const QString posix = QString::fromLocal8Bit(nl_langinfo(T_FMT));
    if (!saved.isEmpty())
        std::setlocale(LC_TIME, saved.constData());
    return QtTimeFormatFromStrftime(posix);
}
#elif defined(Q_OS_WIN)
QString RegionalLongTimeFormat() {
    // The user's long time format as the regional settings give it, at most 80 characters.
    wchar_t picture[81] = {};
    const int length = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, picture, 81);
    if (length <= 1)
        return {};
    return QtTimeFormatFromWindows(QString::fromWCharArray(picture, length - 1));
}
#else
QString RegionalLongTimeFormat() {
    return WithoutTimeZone(QLocale::system().timeFormat(QLocale::LongFormat));
}
#endif

} // namespace exam
