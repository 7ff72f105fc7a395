"""The exception tables of image code, added to GCC's assembly output.

The runtime's exception unwinder walks the frame-pointer chain through image
code and reads two kinds of inline tables there:

* behind a call, a call-site table: EB n 90 (a short jump over the table and
  a marker), then pairs EB op; the shortest is EB 03 90 EB 00;
* behind an epilogue that ends in C9 C3 2F (leave, ret, marker), the
  function's table: op bytes with operands, ended by 0.

Every function also keeps its first local, EBP - 4, for the exception it is
handling; the unwinder clears that slot in every frame it passes.

GCC emits none of this. This pass rewrites each function of GCC's output:

* after `pushl %ebp; movl %esp, %ebp` it reserves 16 bytes (the exception
  slot, zeroed, and 12 bytes that keep the stack 16-byte aligned) and moves
  every negative EBP displacement of the function down by those 16 bytes;
* every `popl %ebp` becomes `leave` (the same where ESP already equals EBP,
  and needed now that the reserved bytes lie between);
* every `ret` is followed by 2F 00, the marker and an empty function table;
  a function whose code does not end in `ret` gets a last, unreachable
  `leave; ret` with its table, so the table search from any of its calls
  ends inside the function itself;
* every call is followed by the shortest call-site table.

GCC's code holds no String or object locals the unwinder should release and
no catch clauses, so the tables are empty; what they give is a walk that
reads only real tables and keeps every frame's registers intact.

Anything the pass cannot rewrite safely (a frame without the standard
prologue, other uses of EBP, `ret n`, code split into cold parts) stops the
build with the function named.
"""

import re

kSlotBytes = 16
kCallSiteTable = "\t.byte\t0xeb, 0x03, 0x90, 0xeb, 0x00"
kFunctionTable = "\t.byte\t0x2f, 0x00"

_type_function = re.compile(r"^\s*\.type\s+([^,\s]+)\s*,\s*[@%]function")
_size = re.compile(r"^\s*\.size\s+([^,\s]+)\s*,")
_label = re.compile(r"^\s*([\w.$@]+):\s*$")
# Labels GCC writes for debug information; no jump goes to them.
_debug_label = re.compile(r"^\s*\.L(VL|BB|BE|FB|FE|CFI|VU|BI|BOE|LST|M)\w*:")
_negative_frame_offset = re.compile(r"(?<![\w.$)])-(\d+)\(%ebp\b")
_ebp = re.compile(r"%ebp\b")
_frame_base = re.compile(r"-?\d*\(%ebp\b")


class TableError(Exception):
    pass


def is_gcc_output(text):
    """True for assembly that GCC's compiler proper wrote; hand-written
    assembly (fixtures that carry their own tables) passes unchanged."""
    return re.search(r'^\s*\.ident\s+"GCC:', text, re.M) is not None


def _instruction(line):
    """(mnemonic, operands) of an instruction line, or None for labels,
    directives, comments and blank lines."""
    code = line.split("#", 1)[0].strip()
    if not code or code.endswith(":") or code.startswith("."):
        return None
    parts = code.split(None, 1)
    return parts[0], (parts[1].strip() if len(parts) > 1 else "")


def _shift_stack_offsets(operands):
    """Operands of a function without a frame, once it has one: what was at
    ESP + n is now at ESP + n + 24 (saved EBP and the reserved bytes)."""
    return re.sub(r"(?<![\w.$)-])(\d*)\(%esp\b",
                  lambda m: "%d(%%esp" % (int(m.group(1) or 0) + 4 + kSlotBytes), operands)


def _shift_frame_offsets(operands):
    return _negative_frame_offset.sub(lambda m: "-%d(%%ebp" % (int(m.group(1)) + kSlotBytes),
                                      operands)


def _mentions_stack_registers(operands):
    return re.search(r"%e[bs]p\b", operands) is not None


# `ret $4` (a function returning a structure through a hidden pointer) as
# leave; ret: the saved EBP and the return address move up over the pointer
# and EBP with them. ECX is free at a return of such a function.
kReturnPoppingPointer = [
    "\tmovl\t4(%ebp), %ecx",
    "\tmovl\t%ecx, 8(%ebp)",
    "\tmovl\t(%ebp), %ecx",
    "\tmovl\t%ecx, 4(%ebp)",
    "\tleal\t4(%ebp), %ebp",
]


class FunctionRewriter:
    def __init__(self, name):
        self.name = name
        self.calls = 0
        self.tables = 0

    def fail(self, what):
        raise TableError("%s: %s" % (self.name, what))

    def rewrite(self, lines):
        if ".cold" in self.name:
            self.fail("code split into a cold part (compile with -fno-reorder-blocks-and-partition)")
        instructions = [i for i, line in enumerate(lines) if _instruction(line)]
        if not instructions:
            self.fail("holds no instructions")
        framed = _instruction(lines[instructions[0]]) == ("pushl", "%ebp")
        if framed:
            lines = self.frame_set_up_first(lines, instructions)
            instructions = [i for i, line in enumerate(lines) if _instruction(line)]
            prologue_end = instructions[1]
        else:
            self.check_frameless(lines, instructions)
            prologue_end = None
        out = []
        # Where in `out` the frame was last left (leave), while nothing that
        # depends on the frame or the stack pointer has followed it.
        leave_at = None
        last = None
        for index, line in enumerate(lines):
            instruction = _instruction(line)
            if not framed and index == instructions[0]:
                out.extend(["\tpushl\t%ebp", "\tmovl\t%esp, %ebp"])
                out.extend(self.reserve_slot())
            if instruction is None:
                if _label.match(line) and not _debug_label.match(line):
                    leave_at = None
                out.append(line)
                continue
            if framed and index <= prologue_end:
                out.append(line)
                if index == prologue_end:
                    out.extend(self.reserve_slot())
                continue
            mnemonic, operands = instruction
            if (mnemonic, operands) in (("popl", "%ebp"), ("leave", "")):
                leave_at = len(out)
                out.append("\tleave")
                last = "leave"
                continue
            if mnemonic.startswith("ret"):
                self.end_with_table(out, operands, leave_at if framed else -1)
                leave_at = None
                last = "ret"
                continue
            if _ebp.search(_frame_base.sub("", operands)) and \
                    (mnemonic, operands) != ("movl", "%ebp, %esp"):
                self.fail("uses %%ebp other than as the frame base: %s %s" % (mnemonic, operands))
            shifted = _shift_frame_offsets(operands) if framed else _shift_stack_offsets(operands)
            if shifted != operands:
                line = line.replace(operands, shifted, 1)
            out.append(line)
            if mnemonic.startswith("call"):
                out.append(kCallSiteTable)
                self.calls += 1
            if mnemonic.startswith("j") or mnemonic.startswith("call") or \
                    _mentions_stack_registers(operands):
                leave_at = None
            last = mnemonic
        if last != "ret":
            out.extend(["\tleave", "\tret", kFunctionTable])
            self.tables += 1
        return out

    def reserve_slot(self):
        return ["\tpushl\t$0", "\tsubl\t$%d, %%esp" % (kSlotBytes - 4)]

    def end_with_table(self, out, operands, leave_at):
        """Ends `out` with leave; ret and the function table. `leave_at` is
        where the frame was left (moved down to the ret when only code that
        does not touch the frame lies between), -1 for a function that had no
        frame of its own, None for none."""
        if leave_at is None:
            self.fail("ret without leave before it")
        if leave_at >= 0:
            del out[leave_at]
        if operands == "$4":
            out.extend(kReturnPoppingPointer)
        elif operands:
            self.fail("returns with ret %s" % operands)
        out.extend(["\tleave", "\tret", kFunctionTable])
        self.tables += 1

    def frame_set_up_first(self, lines, instructions):
        """`lines` with `movl %esp, %ebp` moved up to follow `pushl %ebp`
        when GCC scheduled other instructions between them; those may not
        touch the frame or stack pointer, so moving it changes nothing."""
        for i in instructions[1:]:
            mnemonic, operands = _instruction(lines[i])
            if (mnemonic, operands) == ("movl", "%esp, %ebp"):
                moved = lines[i]
                return lines[:instructions[0] + 1] + [moved] + \
                    lines[instructions[0] + 1:i] + lines[i + 1:]
            if mnemonic.startswith("j") or mnemonic.startswith("call") or \
                    _mentions_stack_registers(operands):
                break
        self.fail("pushl %ebp is not followed by movl %esp, %ebp")

    def check_frameless(self, lines, instructions):
        """A function that GCC left without a frame (it needs no stack) gets
        one; that is only safe when it calls nothing and never moves ESP."""
        for i in instructions:
            mnemonic, operands = _instruction(lines[i])
            if mnemonic.startswith("call") or mnemonic.startswith("push") or \
                    mnemonic.startswith("pop") or mnemonic == "leave" or \
                    re.search(r"%esp\s*$", operands) or "%ebp" in operands:
                self.fail("has no standard frame (compile with -fno-omit-frame-pointer "
                          "-fno-shrink-wrap)")


class Totals:
    def __init__(self):
        self.functions = 0
        self.calls = 0
        self.tables = 0


def add_tables(text, totals=None):
    """The assembly `text` with the exception tables added to every function."""
    totals = totals or Totals()
    lines = text.split("\n")
    out = []
    functions = set()
    current = None
    body = []
    for line in lines:
        m = _type_function.match(line)
        if m:
            functions.add(m.group(1))
        if current is None:
            out.append(line)
            m = _label.match(line)
            if m and m.group(1) in functions:
                current = FunctionRewriter(m.group(1))
                body = []
            continue
        m = _size.match(line)
        if m and m.group(1) == current.name:
            out.extend(current.rewrite(body))
            out.append(line)
            totals.functions += 1
            totals.calls += current.calls
            totals.tables += current.tables
            current = None
            continue
        body.append(line)
    if current is not None:
        raise TableError("%s: no .size directive ends the function" % current.name)
    return "\n".join(out)
