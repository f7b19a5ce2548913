/*
 * Checks how a DOS prompt text, a shell path and a drive letter become the argument list and
 * environment for starting that shell.
 */
#include "dos/nested_shell.h"

#include <gtest/gtest.h>

namespace {

using Env = std::vector<std::string>;

TEST(NestedShell, ThePromptReachesEachShellFamilyInItsOwnForm) {
  // $p is the path, $g gives >, $n the drive letter and $$ a single dollar sign, so the part after
  // the path is ">C$". The percent sign is there because zsh treats it as special in prompts and
  // needs it doubled.
  const std::string prompt = "[Lexikant 2.2] 100% $p$g$n$$";
  const struct {
    const char* shell;
    std::vector<std::string> argv;
    Env environment;
  } cases[] = {
      {"/bin/bash",
       {"/bin/bash", "--norc", "-i"},
       {"DOS_PROMPT_1=[Lexikant 2.2] 100% ", "DOS_PROMPT_2=>C$", "PS1=${DOS_PROMPT_1}${PWD}${DOS_PROMPT_2}"}},
      {"/bin/sh",
       {"/bin/sh", "-i"},
       {"DOS_PROMPT_1=[Lexikant 2.2] 100% ", "DOS_PROMPT_2=>C$", "PS1=${DOS_PROMPT_1}${PWD}${DOS_PROMPT_2}"}},
      {"/usr/bin/zsh", {"/usr/bin/zsh", "-f", "-i"}, {"PS1=[Lexikant 2.2] 100%% %/>C$"}},
      {"/usr/bin/fish",
       {"/usr/bin/fish", "-i"},
       {"DOS_PROMPT_1=[Lexikant 2.2] 100% ", "DOS_PROMPT_2=>C$", "PS1=[Lexikant 2.2] 100% >C$"}},
  };
  for (const auto& test : cases) {
    const dos::detail::ShellLaunch launch = dos::detail::NestedShellLaunch(test.shell, prompt, 'C');
    EXPECT_EQ(launch.argv, test.argv) << test.shell;
    EXPECT_EQ(launch.environment, test.environment) << test.shell;
  }
}

TEST(NestedShell, PromptTextBecomesUnicodeAndUnknownCodesDisappear) {
  const auto launch = dos::detail::NestedShellLaunch("bash", "Gr\x81\xE1 $t$_$l$b$q$", 'D');
  // The bytes 81 and E1 become ü and ß, $t and the lone $ at the end vanish, and $_ becomes a line
  // break. Without $p there is nothing to split, so one variable holds the whole text.
  EXPECT_EQ(launch.environment, (Env{"DOS_PROMPT_1=Grüß \n<|=", "PS1=${DOS_PROMPT_1}"}));
}

}  // namespace
