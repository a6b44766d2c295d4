#pragma once

#include <QString>

// The text the offline check is timed on, shared by its benchmarks: about 1,000 characters of
// plain English prose with ten misspelled words and no other mistake.
namespace OfflineBenchText {

inline QString thousandCharacters()
{
    static const QString text = QStringLiteral(
        "When the committee met on Tuesday, the chair opened with a short report on the budget. "
        "She explained that the new library would open in the spring, and that the town had recieved "
        "more money than expected from the regional fund. Several members asked whether the extra "
        "money could pay for longer opening hours, better lighting in the reading room and a small "
        "cafe near the entrance. The treasurer said it was definately possible, but warned that the "
        "costs of heating and cleaning would grow as well. In the end the committee agreed to ask the architect for a seperate plan for the cafe and "
        "to invite local schools to a first visit in May. The chair thanked everyone for their "
        "patience, remined them that the minutes would be sent out tommorow, and closed the meeting "
        "a little after nine. On the way out, two members were still argueing about the colour of "
        "the new chairs, whcih nobody had mentioned on the agenda, and the caretaker turned off teh "
        "lights before they had quite finished their conversaton.");
    return text;
}

} // namespace OfflineBenchText
