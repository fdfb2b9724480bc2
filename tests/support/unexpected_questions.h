#pragma once
// Questions that no test answers. Each fails the running test, naming the question, and gets the
// answer that changes nothing, so that the test ends at once instead of waiting on a modal loop
// until ctest's timeout. A test's own answerer comes first, as before.

// The answer of a box with these buttons that leaves everything as it was: Cancel where the box
// has one, No, Abort, or the lone OK.
int SafeAnswer(int buttons);

// Installs the fallbacks of the message box, the input box and the file dialogs.
void FailUnexpectedQuestions();
