# The DOS build: tiny-model .COM files from the machine's own g++ in
# 16-bit mode. Run from the top of the tree: make -f tools/dos.mk
OUT := build/dos
CXX := g++
# -malign-data=abi: arrays keep their own alignment instead of being padded
# to 32 bytes for vector loads that 16-bit code never makes.
# -freg-struct-return: a struct of up to eight bytes (a far pointer, a run's
# visible span, a date) comes back in registers, not through memory the
# caller hands over; no assembly routine returns a struct.
# -mtune=pentium, -fno-tree-loop-im, -fno-jump-tables, -fsched-pressure and
# -fno-shrink-wrap: measured, each gives smaller code for all three programs
# and none makes a command dearer. (-fno-partial-inlining shrinks all three
# too, but TLVSYS UPPER in DOSBox's full environment cost 0.11 ms more.)
GCCINC := $(shell $(CXX) -print-file-name=include)
CXXFLAGS := -m16 -march=i386 -mtune=pentium -Os -std=c++17 -ffreestanding -fno-pie -fno-pic \
  -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-asynchronous-unwind-tables \
  -nostdlib -nostdinc -isystem $(GCCINC) -mregparm=3 -mpreferred-stack-boundary=2 \
  -fomit-frame-pointer -freg-struct-return -ffunction-sections -fdata-sections --param=min-pagesize=0 \
  -fno-delete-null-pointer-checks -fno-tree-loop-distribute-patterns -malign-data=abi -flto \
  -fno-tree-loop-im -fno-jump-tables -fsched-pressure -fno-shrink-wrap \
  -Wall -Wextra -Werror -Wa,--fatal-warnings -I. -MMD -MP
ASFLAGS := -m16 -Wa,--fatal-warnings

# Every .cpp of a folder is built; --gc-sections drops what a program does
# not call, so each .COM carries only the shared code it uses.
CORE := $(wildcard base/*.cpp toolkit/*.cpp common/*.cpp platform/*.cpp platform/dos/*.cpp)
ASM := $(wildcard platform/dos/*.S)

SCREEN := $(wildcard screen/*.cpp)
SYSTEM := $(wildcard system/*.cpp)
FILE := $(wildcard file/*.cpp)
HELPER := $(wildcard tools/dostest/*.cpp)

obj = $(patsubst %.cpp,$(OUT)/obj/%.o,$(patsubst %.S,$(OUT)/obj/%.o,$(1)))

PROGRAMS := TLVSCR TLVTEST $(if $(FILE),TLVFILE) $(if $(SYSTEM),TLVSYS)
all: $(PROGRAMS:%=$(OUT)/%.COM)
	@for f in $^; do printf '%-24s %6d bytes\n' "$$f" $$(stat -c %s $$f); done

# The programs this tree makes, one line; the host tests hold it against
# the host build's list.
programs:
	@echo $(PROGRAMS)

$(OUT)/obj/%.o: %.cpp tools/dos.mk
	@mkdir -p $(dir $@)
	$(CXX) $(CXXFLAGS) -c $< -o $@

$(OUT)/obj/%.o: %.S tools/dos.mk
	@mkdir -p $(dir $@)
	$(CXX) $(ASFLAGS) -c $< -o $@

$(OUT)/%.elf: platform/dos/com.ld
	$(CXX) $(CXXFLAGS) -flto -Os -nostdlib -static -Wl,-m,elf_i386,--gc-sections,-z,noexecstack,--no-warn-rwx-segments,--build-id=none,-T,platform/dos/com.ld,-Map=$(@:.elf=.map) -o $@ $(filter %.o,$^)

$(OUT)/%.COM: $(OUT)/%.elf
	objcopy -O binary $< $@

$(OUT)/TLVSCR.elf: $(call obj,$(ASM) $(CORE) $(SCREEN))
$(OUT)/TLVTEST.elf: $(call obj,$(ASM) $(CORE) $(HELPER))
$(OUT)/TLVFILE.elf: $(call obj,$(ASM) $(CORE) $(FILE))
$(OUT)/TLVSYS.elf: $(call obj,$(ASM) $(CORE) $(SYSTEM))

.PHONY: all programs
.SECONDARY:

-include $(shell find $(OUT)/obj -name '*.d' 2>/dev/null)
