#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Code points of the Material Icons font that the screens draw, as texts in its family.
class MaterialIcons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString account READ account CONSTANT)
    Q_PROPERTY(QString navigateBefore READ navigateBefore CONSTANT)
    Q_PROPERTY(QString navigateNext READ navigateNext CONSTANT)
    Q_PROPERTY(QString calendar READ calendar CONSTANT)
    Q_PROPERTY(QString moreVert READ moreVert CONSTANT)
    Q_PROPERTY(QString search READ search CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString add READ add CONSTANT)
    Q_PROPERTY(QString refresh READ refresh CONSTANT)
    Q_PROPERTY(QString arrowBack READ arrowBack CONSTANT)
    Q_PROPERTY(QString arrowForward READ arrowForward CONSTANT)
    Q_PROPERTY(QString menu READ menu CONSTANT)
    Q_PROPERTY(QString arrowDropDown READ arrowDropDown CONSTANT)
    Q_PROPERTY(QString note READ note CONSTANT)
    Q_PROPERTY(QString event READ event CONSTANT)
    Q_PROPERTY(QString timer READ timer CONSTANT)
    Q_PROPERTY(QString phone READ phone CONSTANT)
    Q_PROPERTY(QString smartphone READ smartphone CONSTANT)
    Q_PROPERTY(QString clear READ clear CONSTANT)
    Q_PROPERTY(QString person READ person CONSTANT)
    Q_PROPERTY(QString home READ home CONSTANT)
    Q_PROPERTY(QString place READ place CONSTANT)
    Q_PROPERTY(QString mail READ mail CONSTANT)
    Q_PROPERTY(QString check READ check CONSTANT)
    Q_PROPERTY(QString attachMoney READ attachMoney CONSTANT)
    Q_PROPERTY(QString cake READ cake CONSTANT)
    Q_PROPERTY(QString expandMore READ expandMore CONSTANT)
    Q_PROPERTY(QString fileDownload READ fileDownload CONSTANT)
    Q_PROPERTY(QString save READ save CONSTANT)
    Q_PROPERTY(QString contacts READ contacts CONSTANT)
    Q_PROPERTY(QString chevronLeft READ chevronLeft CONSTANT)
    Q_PROPERTY(QString chevronRight READ chevronRight CONSTANT)
public:
    enum CodePoint : char32_t {
        AccountCircle = 0xE853,
        NavigateBefore = 0xE408,
        NavigateNext = 0xE409,
        CalendarToday = 0xE935,
        MoreVert = 0xE5D4,
        Search = 0xE8B6,
        Cancel = 0xE5C9,
        Refresh = 0xE5D5,
        WifiOff = 0xE648,
        Add = 0xE145,
        ArrowBack = 0xE5C4,
        ArrowForward = 0xE5C8,
        Menu = 0xE5D2,
        Person = 0xE7FD,
        AccessTime = 0xE192,
        Settings = 0xE8B8,
        ImportExport = 0xE0C3,
        List = 0xE896,
        PowerSettingsNew = 0xE8AC,
        FolderOpen = 0xE2C8,
        DeleteForever = 0xE92B,
        Check = 0xE5CA,
        SmsFailed = 0xE626,
        Clear = 0xE14C,
        Book = 0xE865,
        Voicemail = 0xE0D9,
        Message = 0xE0C9,
        Phone = 0xE0CD,
        Navigation = 0xE55D,
        Contacts = 0xE0BA,
        Receipt = 0xE8B0,
        DoNotDisturb = 0xE612,
        Timer = 0xE425,
        WbSunny = 0xE430,
        ThumbUp = 0xE8DC,
        NoteAdd = 0xE89C,
        Mail = 0xE158,
        ArrowDropDown = 0xE5C5,
        Note = 0xE06F,
        Event = 0xE878,
        Smartphone = 0xE32C,
        Home = 0xE88A,
        Place = 0xE55F,
        AttachMoney = 0xE227,
        Cake = 0xE7E9,
        ExpandMore = 0xE5CF,
        FileDownload = 0xE2C4,
        Save = 0xE161,
        ChevronLeft = 0xE5CB,
        ChevronRight = 0xE5CC,
    };

    explicit MaterialIcons(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] static QString text(char32_t codePoint)
    {
        return QString::fromUcs4(&codePoint, 1);
    }

    [[nodiscard]] static QString account() { return text(AccountCircle); }
    [[nodiscard]] static QString navigateBefore() { return text(NavigateBefore); }
    [[nodiscard]] static QString navigateNext() { return text(NavigateNext); }
    [[nodiscard]] static QString calendar() { return text(CalendarToday); }
    [[nodiscard]] static QString moreVert() { return text(MoreVert); }
    [[nodiscard]] static QString search() { return text(Search); }
    [[nodiscard]] static QString cancel() { return text(Cancel); }
    [[nodiscard]] static QString add() { return text(Add); }
    [[nodiscard]] static QString refresh() { return text(Refresh); }
    [[nodiscard]] static QString arrowBack() { return text(ArrowBack); }
    [[nodiscard]] static QString arrowForward() { return text(ArrowForward); }
    [[nodiscard]] static QString menu() { return text(Menu); }
    [[nodiscard]] static QString arrowDropDown() { return text(ArrowDropDown); }
    [[nodiscard]] static QString note() { return text(Note); }
    [[nodiscard]] static QString event() { return text(Event); }
    [[nodiscard]] static QString timer() { return text(Timer); }
    [[nodiscard]] static QString phone() { return text(Phone); }
    [[nodiscard]] static QString smartphone() { return text(Smartphone); }
    [[nodiscard]] static QString clear() { return text(Clear); }
    [[nodiscard]] static QString person() { return text(Person); }
    [[nodiscard]] static QString home() { return text(Home); }
    [[nodiscard]] static QString place() { return text(Place); }
    [[nodiscard]] static QString mail() { return text(Mail); }
    [[nodiscard]] static QString check() { return text(Check); }
    [[nodiscard]] static QString attachMoney() { return text(AttachMoney); }
    [[nodiscard]] static QString cake() { return text(Cake); }
    [[nodiscard]] static QString expandMore() { return text(ExpandMore); }
    [[nodiscard]] static QString fileDownload() { return text(FileDownload); }
    [[nodiscard]] static QString save() { return text(Save); }
    [[nodiscard]] static QString contacts() { return text(Contacts); }
    [[nodiscard]] static QString chevronLeft() { return text(ChevronLeft); }
    [[nodiscard]] static QString chevronRight() { return text(ChevronRight); }
};
