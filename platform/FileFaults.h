#pragma once

namespace platform {

// The steps of a safe write that can fail on a real disk.
enum class FileStep { kWrite, kFlush, kRename };

// A seam for crash and failure tests: from now on, the `nth` step (1-based) of any safe write in
// this process fails with the Windows error `error`, as a full disk or a dying machine would make
// it fail; 0 switches failing off. Steps are counted either way, so a test can first learn how
// many steps a run takes and then fail each in turn.
void FailNthFileStep(int nth, int error);
// In place of an error: the process ends at that step, as a kill would end it, with this status.
inline constexpr int kDieAtStep = -1;
inline constexpr int kDiedAtStepStatus = 86;
int FileStepsTaken();

// Asked by the file layer before each step: 0, or the error the step must fail with.
int InjectedFileFault(FileStep step);

}  // namespace platform
