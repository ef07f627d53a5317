// A target's name stays inside the characters both CMake and make accept
// unquoted, so the rule's name never needs quoting of its own.
#include "commands/get_command.h"

namespace ostrel {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '_';
}

std::string ShellLine(std::string_view program, std::string_view argument) {
  return ShellQuoted(program) + " " + ShellQuoted(argument);
}

// A bracket argument: "[=...=[" text "]=...=]" with one "=" more than any
// closing bracket inside the text could match.
std::string CMakeBracketed(std::string_view text) {
  // Neither inside the text nor where its end runs into the closing
  // bracket ("x]" + "]]") may the closing bracket appear.
  std::string equals;
  while (text.find("]" + equals + "]") != std::string_view::npos ||
         text.ends_with("]" + equals))
    equals += '=';
  return "[" + equals + "[" + std::string(text) + "]" + equals + "]";
}

std::string CMakeLine(std::string_view program, std::string_view argument,
                      std::string_view reference) {
  return "add_custom_target(" + BackupTargetName(reference) + " COMMAND " +
         CMakeBracketed(program) + " " + CMakeBracketed(argument) +
         " VERBATIM)";
}

std::string MakeRecipe(std::string_view shellLine) {
  std::string recipe;
  for (char c : shellLine) {
    recipe += c;
    if (c == '$') recipe += '$';
  }
  return recipe;
}

std::string MakefileRule(std::string_view program, std::string_view argument,
                         std::string_view reference) {
  const std::string target = BackupTargetName(reference);
  return ".PHONY: " + target + "\n" + target + ":\n\t" +
         MakeRecipe(ShellLine(program, argument));
}

std::string LineFor(CommandForm form, std::string_view program,
                    std::string_view argument, std::string_view reference) {
  switch (form) {
    case CommandForm::CMake:
      return CMakeLine(program, argument, reference);
    case CommandForm::Makefile:
      return MakefileRule(program, argument, reference);
    case CommandForm::Shell:
      break;
  }
  return ShellLine(program, argument);
}

}  // namespace

std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

std::string BackupTargetName(std::string_view reference) {
  while (reference.ends_with('/')) reference.remove_suffix(1);
  if (const auto slash = reference.rfind('/'); slash != std::string_view::npos)
    reference.remove_prefix(slash + 1);
  std::string name = "backup_";
  for (char c : reference) name += IsNameCharacter(c) ? c : '_';
  return name;
}

CommandLines ComposeCommandLines(std::string_view program,
                                 std::string_view numberText,
                                 std::string_view projectFolder,
                                 CommandForm form) {
  const std::string number = "#" + std::string(numberText);
  return {LineFor(form, program, number, numberText),
          LineFor(form, program, projectFolder, projectFolder)};
}

}  // namespace ostrel
