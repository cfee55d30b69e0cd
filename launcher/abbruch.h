#pragma once

namespace neulader {

// While an install runs, SIGTERM and SIGINT only ask it to stop: the install looks at the
// request between two files and ends there, with its journal consistent. The handlers that were
// set before come back when this ends.
class Abbruchwunsch
{
public:
    Abbruchwunsch();
    ~Abbruchwunsch();
    Abbruchwunsch(const Abbruchwunsch &) = delete;
    Abbruchwunsch &operator=(const Abbruchwunsch &) = delete;

    bool angefordert() const;
};

} // namespace neulader
